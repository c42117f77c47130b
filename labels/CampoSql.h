#pragma once
// The SELECT that turns each row of a label query into the text of a field layout: every
// field padded to its width, the fields of one line sharing the column alias X<line order>.

#include <QString>
#include <QVariant>
#include <vector>

#include "db/SqlDialect.h"

namespace labels {

// How a field is formatted, from the type the data layer reports for its column.
enum class TipoColuna { Numero, DataHora, Texto, NaoSuportado };

struct ColunaConsulta {
    QString nome;  // as the database reports it
    TipoColuna tipo = TipoColuna::Texto;
};

// The columns of the opened label query. Field contents name them in Oracle's upper case;
// PostgreSQL reports unquoted names in lower case, so there the generated text quotes the
// name the database reported instead of the field's spelling.
class ColunasConsulta final {
  public:
    ColunasConsulta(std::vector<ColunaConsulta> colunas, const db::SqlDialect& dialect)
        : colunas_(std::move(colunas)), dialect_(dialect) {}

    struct Referencia {
        QString identificador;  // quoted, ready for the SELECT
        TipoColuna tipo;
    };
    // Looks the column up ignoring case, as the dataset's field lookup does. Throws LabelError
    // when the query has no such column.
    Referencia referencia(const QString& conteudo) const;

  private:
    std::vector<ColunaConsulta> colunas_;
    db::SqlDialect dialect_;
};

// One row of the layout's field list.
struct CampoLayout {
    int ordemRegistro = 0;  // the line's order, also its group in the aliases
    QString tipo;           // "V": a column of the label query; anything else: fixed text
    QString conteudo;       // the column name, or the text
    QString formato;        // TO_CHAR format model of number and date columns
    QVariant tamanho;       // the width: a whole number, or the field is refused
};

// Appends the field's fragment to tempSQL (opening the SELECT when tempSQL is empty). A field
// of a column type the layouts cannot format adds nothing. Throws LabelError for a width that
// is not a whole number.
void montarCampoSQL(QString& tempSQL, const CampoLayout& campo, const ColunasConsulta& colunas);

// Closes the built SELECT over the statement whose rows are the labels. Without any field it
// still yields one (empty) line per row, the derived table aliased where the dialect needs it.
QString fecharCampoSQL(const QString& tempSQL, const QString& consulta,
                       const db::SqlDialect& dialect);

}  // namespace labels
