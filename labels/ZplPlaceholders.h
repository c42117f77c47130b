#pragma once
// Filling a ZPL template with one row of the label query.
//
// For each column in order, "<<NAME>>" is looked for exactly as the query names the column;
// when present, every copy of it is replaced ignoring case. "<<UNICODE NAME>>" the same, with
// the column's text read as hex digits of UTF-16LE bytes. The template is read once: values
// are never searched for placeholders, since a value holding one would otherwise be filled
// again and again (each column multiplying the label's size).

#include <QString>
#include <QVariant>
#include <vector>

namespace labels {

struct ColunaEtiqueta {
    QString nome;  // as the query reports it (see nomeDaColunaEtiqueta)
    QVariant valor;
};

// A label larger than this is refused: no printer takes it, and building it would hold up the
// station. Generous for templates carrying their graphics inline.
inline constexpr qsizetype kTamanhoMaximoEtiqueta = 4 * 1024 * 1024;

// Throws LabelError when the label would pass kTamanhoMaximoEtiqueta characters.
QString preencherModelo(const QString& modelo, const std::vector<ColunaEtiqueta>& colunas);

// A column value as the label shows it: dates in the short format (time only when it has
// one), numbers in shortest form with the decimal comma of the plant's Portuguese locale,
// null as nothing.
QString textoDoCampo(const QVariant& valor);

}  // namespace labels
