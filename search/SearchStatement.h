#pragma once
// The text a search window runs, kept as lines so that filtering and sorting can replace
// their own lines in place: the opening line, the caller's statement, the closing line, the
// WHERE marker, the filter line, the ORDER BY marker and the tail (sort or situation line).

#include <QString>
#include <QStringList>

#include "db/SqlDialect.h"

namespace search {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

class SearchStatement final {
  public:
    enum class Kind {
        Simple,  // SELECT * FROM ( ... )
        Report,  // SELECT T.*  FROM ( ... ) T
    };

    SearchStatement(Kind kind, const QString& callerSql);

    // Replaces whatever lies between the WHERE and ORDER BY markers by the given line; an
    // empty line leaves the two markers next to each other.
    void setFilter(const QString& line);
    // Replaces whatever follows the ORDER BY marker by the given line (none when empty), so
    // however often the list is sorted it keeps one sort line.
    void setTail(const QString& line);

    Kind kind() const { return kind_; }
    const QStringList& lines() const { return lines_; }
    // The lines as kept, one per text line.
    QString text() const;
    // The text to run in a dialect: the simple layout's bare ")" takes the derived-table alias
    // PESQUISA where the dialect needs one; the lines themselves stay as the layout defines
    // them.
    QString render(const db::SqlDialect& dialect) const;

  private:
    Kind kind_;
    QStringList lines_;
};

}  // namespace search
