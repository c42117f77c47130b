#pragma once
// The simple search's list: runs the caller's statement inside the search layout, filters it
// by one column and sorts it by one column, each time editing the layout's own lines.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "SearchFilter.h"
#include "SearchRows.h"
#include "SearchStatement.h"

namespace db {
class Database;
}

namespace search {

class SimpleSearch final {
  public:
    explicit SimpleSearch(db::Database& db);
    SimpleSearch(const SimpleSearch&) = delete;
    SimpleSearch& operator=(const SimpleSearch&) = delete;

    // Writes the layout for sql, sorted by orderField when one is given, and runs it. Throws
    // DbError with the database's message, or when orderField is not one of its columns.
    void open(const QString& sql, const QString& orderField = {});
    // Puts the choice's condition on the filter line (none for an empty value) and reruns.
    // On a database error, or a field the list lacks, the list and layout stay as they were
    // and DbError is thrown.
    void filter(const FilterChoice& choice);
    // Sorts by the field (the dataset's name) and reruns; errors as filter.
    void sortBy(const QString& field);
    void close();

    const SearchStatement& statement() const { return statement_; }
    const QVariantMap& binds() const { return binds_; }
    const SearchRows& rows() const { return rows_; }
    // The fields the column list offers: all but ROWID.
    QStringList filterColumns() const;

  private:
    void run(SearchStatement statement, QVariantMap binds);

    db::Database& db_;
    SearchStatement statement_;
    QVariantMap binds_;
    SearchRows rows_;
};

}  // namespace search
