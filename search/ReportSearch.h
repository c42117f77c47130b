#pragma once
// The report search's list: the caller's statement with the filter panel's condition and the
// active/inactive situation, rebuilt before every search, with ticks for multiple selection
// and the list of texts it hands back.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "ParametrosPesquisa.h"
#include "SearchFilter.h"
#include "SearchRows.h"
#include "SearchStatement.h"

namespace db {
class Database;
}

namespace search {

class ReportSearch final {
  public:
    explicit ReportSearch(db::Database& db);
    ReportSearch(const ReportSearch&) = delete;
    ReportSearch& operator=(const ReportSearch&) = delete;

    // Learns the statement's fields, its active column and, with multiple selection, its SEL
    // column. Runs nothing else. Throws DbError for a statement the database refuses or a
    // named active column the statement lacks, and std::runtime_error when multiple
    // selection is asked of a statement without SEL.
    void open(const TParametrosPesquisa& params);

    // The statement's fields, known from open on.
    const QStringList& fields() const { return fields_; }
    bool hasActiveFilter() const { return !activeField_.isEmpty(); }
    // The active column as the dataset names it (as the caller gave it when not listed).
    const QString& activeField() const { return activeField_; }
    bool multipleSelection() const { return tickColumn_ >= 0; }
    // The SEL column's position among the fields, -1 without multiple selection.
    int tickColumn() const { return tickColumn_; }

    // Rebuilds the layout for the choice and the situations ticked and runs it. Returns false,
    // running nothing, when the active filter is on and neither situation is ticked. Throws
    // DbError with the database's message.
    bool search(const FilterChoice& choice, bool ativos, bool inativos);
    void close();

    const SearchStatement& statement() const { return statement_; }
    const QVariantMap& binds() const { return binds_; }
    const SearchRows& rows() const { return rows_; }
    SearchRows& rows() { return rows_; }
    // The fields the column list offers: all but ROWID, and with multiple selection neither
    // SEL nor the active column.
    QStringList filterColumns() const;
    bool isInactiveRow(int row) const;

    void setTicked(int row, bool ticked);
    void setAllTicked(bool ticked);
    void invertTicks();

    // The texts handed back: from the column at 0-based position resultField among the
    // statement's columns (SEL not counted with multiple selection), one per ticked row with
    // multiple selection (the only row when there is one), else currentRow's. Throws
    // std::out_of_range for a position the statement does not have.
    QStringList result(int resultField, int currentRow) const;

  private:
    db::Database& db_;
    QString sql_;
    QStringList fields_;
    QString activeField_;
    int tickColumn_ = -1;
    SearchStatement statement_;
    QVariantMap binds_;
    SearchRows rows_;
};

}  // namespace search
