/*
 * Keeps three things in step: the layout, the values bound to it and the rows it last returned.
 * open, filter and sortBy each edit a copy of the layout and hand it to run, which replaces the
 * three only once the query has succeeded. open must come first, since the other two check a field
 * against the rows already loaded.
 */
#include "SimpleSearch.h"

#include "db/Database.h"

namespace search {

SimpleSearch::SimpleSearch(db::Database& db)
    : db_(db), statement_(SearchStatement::Kind::Simple, QString()) {}

void SimpleSearch::open(const QString& sql, const QString& orderField) {
    SearchStatement statement(SearchStatement::Kind::Simple, sql);
    const QString order = orderField.trimmed();
    if (!order.isEmpty()) {
        // The caller names the column as the suite writes it; the quoted identifier must be
        // the name this backend reports, or PostgreSQL would not find a folded name.
        const QStringList fields = describeFields(db_, statement);
        statement.setTail(QStringLiteral("ORDER BY ") +
                          quoteIdentifier(fields.value(requireField(fields, order))));
    }
    run(std::move(statement), {});
}

void SimpleSearch::filter(const FilterChoice& choice) {
    SearchStatement statement = statement_;
    if (choice.valor.trimmed().isEmpty()) {
        // Only the filter line goes; the sort line in the tail survives, as it does when one
        // filter replaces another.
        statement.setFilter({});
        run(std::move(statement), {});
        return;
    }
    requireField(rows_.fields(), choice.field);
    FilterCondition condition =
        filterCondition(choice.field, choice.operador, choice.valor, choice.rule, db_.dialect());
    statement.setFilter(condition.line);
    run(std::move(statement), std::move(condition.binds));
}

void SimpleSearch::sortBy(const QString& field) {
    requireField(rows_.fields(), field);
    SearchStatement statement = statement_;
    statement.setTail(QStringLiteral("ORDER BY ") + quoteIdentifier(field));
    // The filter line is still in the copy, so its bound values must go along.
    run(std::move(statement), binds_);
}

void SimpleSearch::close() {
    rows_ = SearchRows();
}

QStringList SimpleSearch::filterColumns() const {
    QStringList offered;
    for (const QString& field : rows_.fields())
        if (!isRowIdField(field))
            offered << field;
    return offered;
}

void SimpleSearch::run(SearchStatement statement, QVariantMap binds) {
    // A throw here leaves the previous rows, layout and binds untouched, so the fetch must precede
    // both assignments.
    rows_ = SearchRows::fetch(db_, statement.render(db_.dialect()), binds);
    statement_ = std::move(statement);
    binds_ = std::move(binds);
}

}  // namespace search
