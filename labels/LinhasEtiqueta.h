#pragma once
// Turns the rows of a built field-layout SELECT into printed text lines: consecutive columns
// of one line group (alias X<n>, repeated aliases suffixed "_<k>") are joined into one line.

#include <QString>
#include <QStringList>
#include <vector>

namespace labels {

// The group of a column: its name up to the first "_".
QString grupoDaColuna(const QString& nome);

// Blanks and control characters at both ends removed, as printed lines are trimmed.
QString aparar(const QString& texto);

// The lines each row writes in one pass. The group carries over from one row's last column to
// the next row's first, so every row after the first begins with an empty line: the layouts
// count on it as the gap between labels.
std::vector<QStringList> montarLinhas(const QStringList& colunas,
                                      const std::vector<QStringList>& linhas);

}  // namespace labels
