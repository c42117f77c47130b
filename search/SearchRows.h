#pragma once
// The rows a search statement returned, held in memory for the list: field names as the
// backend reports them, and the values (ticks of a multiple selection are written back here).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "SearchStatement.h"

namespace db {
class Database;
}

namespace search {

class SearchRows final {
  public:
    // Runs sql with its binds and reads every row; throws DbError with the database's message.
    static SearchRows fetch(db::Database& db, const QString& sql, const QVariantMap& binds = {});

    const QStringList& fields() const { return fields_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return static_cast<int>(fields_.size()); }
    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant& value);
    // Position of a field, ignoring case (PostgreSQL folds unquoted names to lower case and
    // Oracle to upper case); -1 when absent.
    int fieldIndex(const QString& name) const;

  private:
    QStringList fields_;
    std::vector<QVariantList> rows_;
};

// Position of name among fields, ignoring case; -1 when absent.
int indexOfField(const QStringList& fields, const QString& name);

// Position of name among fields, ignoring case. Throws DbError when the statement has no such
// column: SQLite would otherwise take a quoted unknown name for a text constant and quietly
// sort or filter by it, where the other backends refuse the statement.
int requireField(const QStringList& fields, const QString& name);

// The statement's field names, read by running its layout with a condition no row meets.
QStringList describeFields(db::Database& db, SearchStatement statement);

// ROWID columns (Oracle's row address, whatever case a statement gives the name) are never
// shown nor offered as filter columns.
bool isRowIdField(const QString& name);

// Where the column list starts: the field at 1-based position defaultField among all the
// dataset's fields, found again in the offered list (which lacks hidden fields); the first
// offered column when that field is not offered or the position is out of range.
int initialColumn(const QStringList& fields, const QStringList& offered, int defaultField);

// The name shown for a field: names a backend folded to lower case are shown in upper case,
// as the suite writes them; names with capitals are shown as they are.
QString displayName(const QString& field);

// A multiple-selection tick as the statement's SEL column holds it: numbers other than 0,
// true, and "1", "S", "T", "Y", "TRUE" count as ticked.
bool isTicked(const QVariant& value);
QVariant tickValue(bool ticked);

}  // namespace search
