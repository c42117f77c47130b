#pragma once
// The report search's active/inactive filter: which column holds the situation, the condition
// line the two tick boxes make, and which rows are listed as inactive.

#include <QString>
#include <QVariant>

namespace search {

inline const QString kSituationMessage =
    QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");

// The caller's column name, or "ATIVO" when none is given and the statement mentions it (in
// any case); empty when the list has no active filter.
QString activeColumnName(const QString& nomeCampoAtivo, const QString& sql);

// The line after the ORDER BY marker: " AND <column> = 1 " for active rows only, " = 0 " for
// inactive rows only, empty when both or neither are ticked (neither is refused before this).
QString situationLine(const QString& field, bool ativos, bool inativos);

// Rows whose active column does not hold 1 are listed in red.
bool isInactiveValue(const QVariant& value);

}  // namespace search
