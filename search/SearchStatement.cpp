#include "SearchStatement.h"

namespace search {

namespace {

constexpr int kClosingLine = 2;
// The caller's statement is one element, so a marker text inside it is never taken for ours.
constexpr int kFirstMarkerLine = 3;

}  // namespace

SearchStatement::SearchStatement(Kind kind, const QString& callerSql) : kind_(kind) {
    const bool report = kind == Kind::Report;
    lines_ << (report ? QStringLiteral("SELECT T.*  FROM (") : QStringLiteral("SELECT * FROM ("))
           << callerSql << (report ? QStringLiteral(") T ") : QStringLiteral(")")) << kWhereMarker
           << kOrderByMarker;
}

void SearchStatement::setFilter(const QString& line) {
    // Both markers are there from construction on, and neither edit removes them for good.
    const qsizetype where = lines_.indexOf(kWhereMarker, kFirstMarkerLine);
    const qsizetype orderBy = lines_.indexOf(kOrderByMarker, where);
    lines_.remove(where + 1, orderBy - where - 1);
    if (!line.isEmpty())
        lines_.insert(where + 1, line);
}

void SearchStatement::setTail(const QString& line) {
    lines_.resize(lines_.indexOf(kOrderByMarker, kFirstMarkerLine) + 1);
    if (!line.isEmpty())
        lines_ << line;
}

QString SearchStatement::text() const {
    return lines_.join(QLatin1Char('\n'));
}

QString SearchStatement::render(const db::SqlDialect& dialect) const {
    const QString alias = dialect.derivedTableAlias(QStringLiteral("PESQUISA"));
    if (alias.isEmpty() || kind_ != Kind::Simple ||
        lines_.value(kClosingLine) != QLatin1String(")"))
        return text();
    QStringList lines = lines_;
    lines[kClosingLine] = QLatin1Char(')') + alias;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace search
