/*
 * Runs a list query in two phases: open() learns the fields and picks the situation and tick
 * columns, then each search() builds a fresh statement and replaces the rows. Ticks are written
 * into the fetched rows, so another search or close() drops them, and result() reads them from
 * there. Positions found in fields_ are used directly on rows_, so both must keep the same column
 * order.
 */
#include "ReportSearch.h"

#include <stdexcept>

#include "ActiveFilter.h"
#include "db/Database.h"

namespace search {

ReportSearch::ReportSearch(db::Database& db)
    : db_(db), statement_(SearchStatement::Kind::Report, QString()) {}

void ReportSearch::open(const TParametrosPesquisa& params) {
    close();
    sql_ = params.Sql;
    fields_ = describeFields(db_, SearchStatement(SearchStatement::Kind::Report, sql_));
    activeField_.clear();
    tickColumn_ = -1;

    const QString active = activeColumnName(params.nomeCampoAtivo, sql_);
    // Storing the entry of fields_ instead of the given name keeps the dataset's own spelling,
    // which the quoted identifier in the situation line has to match.
    if (!params.nomeCampoAtivo.isEmpty())
        activeField_ = fields_[requireField(fields_, active)];
    else if (const int guessed = indexOfField(fields_, active); guessed >= 0)
        activeField_ = fields_[guessed];
    // A guessed "ATIVO" that only the statement's conditions mention filters nothing.

    if (params.utilizaMultiplasSelecao) {
        tickColumn_ = indexOfField(fields_, QStringLiteral("SEL"));
        if (tickColumn_ < 0)
            throw std::runtime_error("A pesquisa com seleção múltipla precisa da coluna SEL.");
    }
}

bool ReportSearch::search(const FilterChoice& choice, bool ativos, bool inativos) {
    if (hasActiveFilter() && !ativos && !inativos)
        return false;
    SearchStatement statement(SearchStatement::Kind::Report, sql_);
    QVariantMap binds;
    const QString situation =
        hasActiveFilter() ? situationLine(activeField_, ativos, inativos) : QString();
    // A value of only spaces means no filter, and the chosen column and operator are then not
    // checked at all.
    if (!choice.valor.trimmed().isEmpty()) {
        requireField(fields_, choice.field);
        FilterCondition condition = filterCondition(choice.field, choice.operador, choice.valor,
                                                    choice.rule, db_.dialect());
        statement.setFilter(condition.line);
        binds = std::move(condition.binds);
    } else if (!situation.isEmpty()) {
        // The situation line continues a WHERE clause, so an unfiltered list needs one.
        statement.setFilter(QStringLiteral("WHERE 1 = 1"));
    }
    statement.setTail(situation);
    // If the fetch throws, rows_, statement_ and binds_ still describe the previous search
    // together.
    rows_ = SearchRows::fetch(db_, statement.render(db_.dialect()), binds);
    statement_ = std::move(statement);
    binds_ = std::move(binds);
    return true;
}

void ReportSearch::close() {
    rows_ = SearchRows();
}

QStringList ReportSearch::filterColumns() const {
    QStringList offered;
    for (int c = 0; c < fields_.size(); ++c) {
        const QString& field = fields_[c];
        if (isRowIdField(field))
            continue;
        if (multipleSelection() && (c == tickColumn_ || field == activeField_))
            continue;
        offered << field;
    }
    return offered;
}

bool ReportSearch::isInactiveRow(int row) const {
    if (!hasActiveFilter())
        return false;
    // The column is looked up in the fetched rows, so a result without it shows no row as
    // inactive.
    const int column = rows_.fieldIndex(activeField_);
    return column >= 0 && isInactiveValue(rows_.value(row, column));
}

void ReportSearch::setTicked(int row, bool ticked) {
    if (multipleSelection())
        rows_.setValue(row, tickColumn_, tickValue(ticked));
}

void ReportSearch::setAllTicked(bool ticked) {
    for (int r = 0; r < rows_.rowCount(); ++r)
        setTicked(r, ticked);
}

void ReportSearch::invertTicks() {
    for (int r = 0; r < rows_.rowCount(); ++r)
        setTicked(r, !isTicked(rows_.value(r, tickColumn_)));
}

QStringList ReportSearch::result(int resultField, int currentRow) const {
    // Maps result positions to real columns by leaving out the tick column: with fields CODE, SEL,
    // NAME the list is 0, 2, so resultField 1 reads NAME.
    QList<int> columns;
    for (int c = 0; c < fields_.size(); ++c)
        if (c != tickColumn_)
            columns << c;
    if (resultField < 0 || resultField >= columns.size())
        throw std::out_of_range(QStringLiteral("A pesquisa não tem a coluna de resultado %1.")
                                    .arg(resultField)
                                    .toStdString());
    const int column = columns[resultField];
    auto text = [&](int row) { return rows_.value(row, column).toString(); };

    QStringList texts;
    // With several rows and none ticked the answer is an empty list, never the current row. A
    // single row needs no tick, and it is returned even when currentRow is out of range.
    if (multipleSelection() && rows_.rowCount() != 1) {
        for (int r = 0; r < rows_.rowCount(); ++r)
            if (isTicked(rows_.value(r, tickColumn_)))
                texts << text(r);
    } else if (currentRow >= 0 && currentRow < rows_.rowCount()) {
        texts << text(currentRow);
    } else if (rows_.rowCount() == 1) {
        texts << text(0);
    }
    return texts;
}

}  // namespace search
