#pragma once
// One reference list the station offers in a drop-down (species, destinations, qualities, ...):
// its rows as read, the current row, and the searches the commands and defaults use. Column
// names are kept in upper case whatever the backend returns.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace db {
class Query;
}

class ReferenceList final {
  public:
    ReferenceList() = default;
    // keyColumn identifies a row (ID_...); textColumn is what the description field shows.
    ReferenceList(QString keyColumn, QString textColumn);

    const QString& keyColumn() const { return keyColumn_; }
    const QString& textColumn() const { return textColumn_; }

    // Takes every row of an executed query; opens the list on its first row.
    void load(db::Query& q);
    // For lists built in memory.
    void setRows(QList<QVariantMap> rows);
    void close();
    bool isOpen() const { return open_; }

    int size() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    const QVariantMap& row(int index) const { return rows_.at(index); }
    const QList<QVariantMap>& rows() const { return rows_; }
    // -1 when the list is closed or empty.
    int current() const { return current_; }
    void setCurrent(int index);
    void first() { setCurrent(rows_.isEmpty() ? -1 : 0); }

    QVariant key() const { return value(keyColumn_); }
    QString text() const { return value(textColumn_).toString(); }
    QVariant value(const QString& column) const;

    // Moves to the first row whose key equals key (compared as numbers when both are);
    // the current row stays where it was when none does.
    bool locate(const QVariant& key);
    bool locate(const QString& column, const QVariant& value);
    // Moves to the first row whose column, as text, is exactly text: for codes, where "1" and
    // "01" name different rows although they are the same number.
    bool locateText(const QString& column, const QString& text);
    // Moves to the first row whose column, as text, begins with text, ignoring case.
    bool locatePartial(const QString& column, const QString& text);

  private:
    QString keyColumn_;
    QString textColumn_;
    QList<QVariantMap> rows_;
    int current_ = -1;
    bool open_ = false;
};
