/*
 * Runs one statement at a time, on a prepared statement lent by the connection's cache or, failing
 * that, on a QSqlQuery of its own. The order is prepare, bind, exec, next, value; exec with SQL
 * text replaces the first three. query() picks whichever of the two is in use and has nothing to
 * return before prepare or exec with text. On SQLite a run also notes which result columns are
 * declared DATE, so that reading can turn their text into date values.
 */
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
    // The variant holds the pointer itself, so its data is the address of a sqlite3_stmt*. The
    // type name is checked first because the cast would not notice another driver's handle.
    const QVariant h = r->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(h.constData());
}

}  // namespace

Query::Query(Database& db) : db_(db) {}

Query::~Query() {
    giveBack();
}

QSqlQuery& Query::ownQuery() {
    if (!own_) {
        own_.emplace(db_.sql());
        own_->setForwardOnly(true);
    }
    return *own_;
}

void Query::giveBack() {
    if (statement_) {
        StatementCache::give(*statement_);
        statement_.reset();
    }
}

Query& Query::prepare(const QString& sql) {
    giveBack();
    sql_ = sql;
    dateColumn_.clear();
    boundNames_.clear();
    positionalBinds_ = 0;
    statement_ = db_.preparedStatements().lend(db_.sql(), sql);
    lentAfresh_ = statement_ != nullptr;
    if (!statement_ && !ownQuery().prepare(sql))
        throw engineError(own_->lastError());
    return *this;
}

Query& Query::bind(const QString& name, const QVariant& value) {
    // One spelling for each name, so "id" and ":id" count as the same in the lists bindLeftOver
    // compares.
    const QString placeholder = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    query().bindValue(placeholder, toBound(value));
    if (lentAfresh_ && !boundNames_.contains(placeholder))
        boundNames_.append(placeholder);
    return *this;
}

Query& Query::addBind(const QVariant& value) {
    query().addBindValue(toBound(value));
    ++positionalBinds_;
    return *this;
}

void Query::bindLeftOver() {
    // A statement prepared for an earlier user still holds that user's values: whatever this
    // query's first run leaves unbound is null, as on a freshly prepared statement. Later runs
    // keep this query's own values, as any prepared statement does.
    StatementCache::Entry& e = *statement_;
    // If the entry has seen :a and :b and this query bound only :a, then :b becomes null here.
    for (const QString& name : std::as_const(e.boundNames))
        if (!boundNames_.contains(name))
            e.query.bindValue(name, QVariant());
    for (const QString& name : std::as_const(boundNames_))
        if (!e.boundNames.contains(name))
            e.boundNames.append(name);
    // addBindValue continues after this query's own values: with one bound now and three before,
    // the second and third become null.
    for (int i = positionalBinds_; i < e.positionalBinds; ++i)
        e.query.addBindValue(QVariant());
    e.positionalBinds = std::max(e.positionalBinds, positionalBinds_);
    boundNames_.clear();
    positionalBinds_ = 0;
    lentAfresh_ = false;
}

void Query::exec() {
    db_.countStatement();
    if (lentAfresh_)
        bindLeftOver();
    if (!query().exec())
        throw engineError(query().lastError());
    learnDateColumns();
}

void Query::exec(const QString& sql) {
    db_.countStatement();
    // With the lent statement gone, query() falls back to the query's own one.
    giveBack();
    sql_ = sql;
    dateColumn_.clear();
    if (!ownQuery().exec(sql))
        throw engineError(own_->lastError());
    learnDateColumns();
}

bool Query::next() {
    return query().next();
}

QVariant Query::value(int column) const {
    return fromRow(column, query().value(column));
}

QVariant Query::value(const QString& column) const {
    const int i = query().record().indexOf(column);
    if (i < 0)
        throw DbError(QStringLiteral("Coluna %1 não existe no resultado.").arg(column));
    return value(i);
}

int Query::columnCount() const {
    return query().record().count();
}

QString Query::columnName(int column) const {
    return query().record().fieldName(column);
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
    // prepare and exec with text have already cleared dateColumn_, so leaving early means no
    // column counts as declared DATE.
    if (db_.backend() != Backend::Sqlite || !query().isSelect())
        return;
    sqlite3_stmt* stmt = sqliteStatement(query());
    if (!stmt)
        return;
    const int n = sqlite3_column_count(stmt);
    dateColumn_.assign(n, false);
    for (int i = 0; i < n; ++i) {
        // SQLite gives no declared type for an expression, hence the null test. Only the exact
        // word DATE counts, in upper or lower case.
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
    // A null in the first row and no row at all both satisfy isNull().
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace db
