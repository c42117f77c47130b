#pragma once
// The search grid's view of a row set: one column per field (a multiple selection's tick
// column first, as a tick box), headers with the fields' shown names, and inactive rows in red.

#include <QAbstractTableModel>
#include <QList>
#include <functional>

namespace search {
class SearchRows;
}

class SearchRowsModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit SearchRowsModel(QObject* parent = nullptr);

    // Shows rows (none for nullptr) after any change of their content. tickField is the field
    // holding the tick of a multiple selection, -1 without one; a tick the operator clicks is
    // handed to setTick, which owns the rows.
    void setRows(const search::SearchRows* rows, int tickField = -1,
                 std::function<void(int, bool)> setTick = {});
    // Rows for which rule answers true are painted red; no rule paints none.
    void setInactiveRule(std::function<bool(int)> rule) { inactive_ = std::move(rule); }
    // The field a grid column shows.
    int fieldAt(int column) const { return columns_.value(column, -1); }
    // The dataset's name of the field a grid column shows.
    QString fieldNameAt(int column) const;
    // Tells the grid the ticks changed outside it.
    void ticksChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    const search::SearchRows* rows_ = nullptr;
    std::function<void(int, bool)> setTick_;
    int tickField_ = -1;
    QList<int> columns_;
    std::function<bool(int)> inactive_;
};
