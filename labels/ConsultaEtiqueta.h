#pragma once
// The label query of a layout as the field-layout printer runs it: its parameters, the
// filter on the pieces a printer takes, the columns it reports and the layout's fields.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "CampoSql.h"
#include "EtiquetaZPL.h"

namespace db {
class Database;
class Query;
}  // namespace db

namespace labels {

// The values a label query may ask for. A null QVariant keeps its type, so the blank label
// can run the query with typed nulls.
struct ValoresEtiqueta {
    QVariant cracha;
    QVariant dataAbate;
    QVariant empresa;
    QVariant banda;  // bound only when the query asks for it
};

// The parameters of statement with their values, in the statement's order. The layouts are
// written for CRACHA, DATA_ABATE, EMPRESA and BANDA; any other name has no value to give and
// throws LabelError naming the layout, before the query runs with a silent null.
ParametrosConsulta parametrosDaEtiqueta(const QString& statement, const ValoresEtiqueta& valores,
                                        const QString& numeroLayout);

void vincular(db::Query& query, const ParametrosConsulta& parametros);

// The label query kept to the rows of the given pieces (ORIGEM). pecas is spliced into the
// statement, so anything but whole numbers separated by commas throws LabelError.
QString consultaPorPecas(const QString& sql, const QString& pecas);

// Runs the label query once to learn its columns' types: the driver's own column types, known
// even without rows. SQLite only knows declared types, so there the first non-null value of a
// text or untyped column decides, dates being recognised by the substitute's stored form.
ColunasConsulta colunasDaConsulta(db::Database& db, const QString& consulta,
                                  const ParametrosConsulta& parametros);

// The fields of the layout, line by line, in order.
std::vector<CampoLayout> camposDoLayout(db::Database& db, double IDLayout);

struct LinhasConsulta {
    QStringList colunas;
    std::vector<QStringList> linhas;  // the values as text, null as empty
};
LinhasConsulta lerLinhas(db::Query& aberta);

}  // namespace labels
