/*
 * Adapts a row set to the grid through columns_, a list from grid column to field index that
 * setRows rebuilds and the other methods read by fieldAt. The rows are held by a bare pointer, so
 * the model needs new rows or nullptr before the old set goes away. A clicked tick goes from
 * setData to the setTick callback, and the box is then drawn from what the rows hold.
 */
#include "SearchRowsModel.h"

#include <QBrush>
#include <QColor>

#include "search/SearchRows.h"

SearchRowsModel::SearchRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void SearchRowsModel::setRows(const search::SearchRows* rows, int tickField,
                              std::function<void(int, bool)> setTick) {
    beginResetModel();
    rows_ = rows;
    // Tested before setTick is moved away on the next line. Without a callback a click could not
    // be stored, so the tick field then shows as an ordinary column.
    tickField_ = rows && setTick ? tickField : -1;
    setTick_ = std::move(setTick);
    columns_.clear();
    if (rows) {
        // With four fields and tickField 2, columns_ becomes 2, 0, 1, 3.
        if (tickField_ >= 0)
            columns_ << tickField_;
        for (int f = 0; f < rows->columnCount(); ++f)
            if (f != tickField_)
                columns_ << f;
    }
    endResetModel();
}

QString SearchRowsModel::fieldNameAt(int column) const {
    return rows_ ? rows_->fields().value(fieldAt(column)) : QString();
}

void SearchRowsModel::ticksChanged() {
    // The tick field is put first by setRows, so refreshing grid column 0 is enough; with no rows
    // the last index would be invalid.
    if (tickField_ >= 0 && rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

int SearchRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !rows_ ? 0 : rows_->rowCount();
}

int SearchRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant SearchRowsModel::data(const QModelIndex& index, int role) const {
    if (!rows_ || !index.isValid())
        return {};
    const int field = fieldAt(index.column());
    // fieldAt answers -1 for an unknown column, which equals tickField_ when there is no tick
    // column, hence the test for field >= 0.
    const bool tick = field >= 0 && field == tickField_;
    switch (role) {
        case Qt::DisplayRole:
            return tick ? QVariant() : rows_->value(index.row(), field);
        case Qt::CheckStateRole:
            if (tick)
                return search::isTicked(rows_->value(index.row(), field)) ? Qt::Checked
                                                                          : Qt::Unchecked;
            return {};
        case Qt::ForegroundRole:
            if (inactive_ && inactive_(index.row()))
                return QBrush(Qt::red);
            return QBrush(Qt::black);
        default:
            return {};
    }
}

QVariant SearchRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!rows_ || orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int field = fieldAt(section);
    if (field < 0 || field == tickField_)
        return QString();
    return search::displayName(rows_->fields().value(field));
}

Qt::ItemFlags SearchRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && tickField_ >= 0 && fieldAt(index.column()) == tickField_)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool SearchRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // An invalid index also yields field -1, so tickField_ < 0 has to be refused separately. Past
    // this test setTick_ is callable, because setRows keeps a tick field only together with a
    // callback.
    if (!rows_ || role != Qt::CheckStateRole || fieldAt(index.column()) != tickField_ ||
        tickField_ < 0)
        return false;
    setTick_(index.row(), value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}
