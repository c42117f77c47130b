/*
 * Turns gathered rows into INSERT statements. Values wait in one flat list; add calls flush when a
 * statement is full, and flush works out the number of rows from the list's length. This holds
 * only because add refuses a row of the wrong width.
 */
#include "DemoRows.h"

#include <algorithm>

#include "db/DbError.h"
#include "db/Query.h"

namespace {

// Both backends take well over this many binds in one statement (SQLite 32766, PostgreSQL
// 65535); it keeps every statement a few hundred kilobytes at most.
constexpr int kBindsPerStatement = 6000;

}  // namespace

// There must be at least one column, as their number is the divisor. Four columns give 1500 rows
// per statement.
RowBatch::RowBatch(db::Database& db, QString table, QStringList columns)
    : db_(db),
      table_(std::move(table)),
      columns_(std::move(columns)),
      rowsPerStatement_(std::max(1, kBindsPerStatement / static_cast<int>(columns_.size()))) {}

void RowBatch::add(const QVariantList& row) {
    if (row.size() != columns_.size())
        throw db::DbError(
            QStringLiteral("Linha de demonstração para %1 com %2 valores; esperados %3.")
                .arg(table_)
                .arg(row.size())
                .arg(columns_.size()));
    pending_ += row;
    if (pending_.size() >= rowsPerStatement_ * columns_.size())
        flush();
}

void RowBatch::flush() {
    if (pending_.isEmpty())
        return;
    const int rows = static_cast<int>(pending_.size() / columns_.size());
    db::Query q(db_);
    q.prepare(statementFor(rows));
    for (const QVariant& value : std::as_const(pending_))
        q.addBind(value);
    q.exec();
    // Cleared only after exec, so rows stay pending if it throws.
    pending_.clear();
}

// Two columns and two rows end in "(?, ?), (?, ?)".
QString RowBatch::statementFor(int rows) const {
    QString one = QStringLiteral("(?");
    for (qsizetype i = 1; i < columns_.size(); ++i)
        one += QStringLiteral(", ?");
    one += QLatin1Char(')');
    QStringList values;
    values.reserve(rows);
    for (int i = 0; i < rows; ++i)
        values << one;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table_, columns_.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}
