#pragma once
// Filling a ZPL template with one row of the label query.
//
// For each column in order, "<<NAME>>" is looked for exactly as the query names the column;
// when present, every copy of it is replaced ignoring case. "<<UNICODE NAME>>" the same, with
// the column's text read as hex digits of UTF-16LE bytes. Replacements run one after another
// on the growing text, so a value holding a later column's placeholder is filled too.

#include <QString>
#include <QVariant>
#include <vector>

namespace labels {

struct ColunaEtiqueta {
    QString nome;  // as the query reports it (see nomeDaColunaEtiqueta)
    QVariant valor;
};

QString preencherModelo(const QString& modelo, const std::vector<ColunaEtiqueta>& colunas);

// A column value as the label shows it: dates in the short format (time only when it has
// one), numbers in shortest form with the decimal comma of the plant's Portuguese locale,
// null as nothing.
QString textoDoCampo(const QVariant& valor);

}  // namespace labels
