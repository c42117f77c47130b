#include "Query.h"

#include <sqlite3.h>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>

#include "Database.h"
#include "DbError.h"
#include "SqlDates.h"

namespace db {

namespace {

sqlite3_stmt* sqliteStatement(const QSqlQuery& q) {
    const QSqlResult* r = q.result();
    if (!r)
        return nullptr;
    const QVariant h = r->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(h.constData());
}

}  // namespace

Query::Query(Database& db) : db_(db), query_(db.sql()) {
    query_.setForwardOnly(true);
}

Query& Query::prepare(const QString& sql) {
    sql_ = sql;
    dateColumn_.clear();
    if (!query_.prepare(sql))
        throw engineError(query_.lastError());
    return *this;
}

Query& Query::bind(const QString& name, const QVariant& value) {
    query_.bindValue(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name,
                     toBound(value));
    return *this;
}

Query& Query::addBind(const QVariant& value) {
    query_.addBindValue(toBound(value));
    return *this;
}

void Query::exec() {
    db_.countStatement();
    if (!query_.exec())
        throw engineError(query_.lastError());
    learnDateColumns();
}

void Query::exec(const QString& sql) {
    db_.countStatement();
    sql_ = sql;
    dateColumn_.clear();
    if (!query_.exec(sql))
        throw engineError(query_.lastError());
    learnDateColumns();
}

bool Query::next() {
    return query_.next();
}

QVariant Query::value(int column) const {
    return fromRow(column, query_.value(column));
}

QVariant Query::value(const QString& column) const {
    const int i = query_.record().indexOf(column);
    if (i < 0)
        throw DbError(QStringLiteral("Coluna %1 não existe no resultado.").arg(column));
    return value(i);
}

int Query::columnCount() const {
    return query_.record().count();
}

QString Query::columnName(int column) const {
    return query_.record().fieldName(column);
}

QVariant Query::toBound(const QVariant& value) const {
    return db_.dialect().bindable(value);
}

QVariant Query::fromRow(int column, QVariant raw) const {
    if (db_.backend() != Backend::Sqlite || raw.isNull())
        return raw;
    const bool declaredDate = column < static_cast<int>(dateColumn_.size()) && dateColumn_[column];
    if (raw.typeId() == QMetaType::QString) {
        // Computed columns have no declared type; our date text convention marks them.
        if (declaredDate || looksLikeStoredDate(raw.toString()))
            return storedTextToDateTime(raw.toString());
    }
    return raw;
}

void Query::learnDateColumns() {
    if (db_.backend() != Backend::Sqlite || !query_.isSelect())
        return;
    sqlite3_stmt* stmt = sqliteStatement(query_);
    if (!stmt)
        return;
    const int n = sqlite3_column_count(stmt);
    dateColumn_.assign(n, false);
    for (int i = 0; i < n; ++i) {
        const char* decl = sqlite3_column_decltype(stmt, i);
        dateColumn_[i] = decl && qstricmp(decl, "DATE") == 0;
    }
}

QVariant scalar(Database& db, const QString& sql, const QVariantMap& binds) {
    Query q(db);
    q.prepare(sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace db
