#pragma once
// One row held for editing: its values as read and as changed. Applying it writes only the
// columns that changed and may be written, and finds the row by the columns that take part in
// the where clause, compared with their values as read. A rejected apply keeps the changes
// pending and reports the database's message.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

class Database;
class Query;

// Which statements a column takes part in; a column without InUpdate is never written.
enum ProviderFlags : unsigned { InUpdate = 1, InWhere = 2, InKey = 4 };

class EditableRecord final {
  public:
    explicit EditableRecord(QString table = {}) : table_(std::move(table)) {}

    const QString& table() const { return table_; }
    void setTable(const QString& table) { table_ = table; }

    // Takes the current row of q (all its columns) as the original values; nothing pending.
    void load(const Query& q);
    void clear();
    bool isEmpty() const { return original_.isEmpty(); }

    QVariant value(const QString& column) const;
    QVariant originalValue(const QString& column) const;
    void setValue(const QString& column, const QVariant& value);
    bool contains(const QString& column) const;
    QStringList columns() const { return order_; }

    void setFlags(const QString& column, unsigned flags);
    unsigned flags(const QString& column) const;
    // The named columns become the key (update, where and key); every other column leaves
    // the where clause.
    void setKey(const QStringList& keys);

    // Columns whose value differs from the one read and that may be written.
    QStringList changedColumns() const;
    bool hasChanges() const { return !changedColumns().isEmpty(); }
    // The UPDATE text for the pending changes (empty when nothing is to be written).
    QString updateStatement() const;
    // Writes the pending changes (nothing when there are none); on success they become the
    // values as read. Returns the rows the database updated. Throws DbError with the
    // database's message, changes kept.
    int apply(Database& db);
    // Drops the pending changes.
    void cancel();

  private:
    static QString norm(const QString& column) { return column.toUpper(); }

    QString table_;
    QStringList order_;
    QMap<QString, QVariant> original_;
    QMap<QString, QVariant> current_;
    QMap<QString, unsigned> flags_;
};

}  // namespace db
