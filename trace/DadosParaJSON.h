#pragma once
// Request bodies from dataset rows: a mapping list names, member by member, the column a value
// comes from, the JSON member it goes to and how it is written. Rows are read as the database
// reported them (db::ResultRows: column names and values), so the body of a row depends on the
// values' types as they arrived, which is what tpNumeric decides by.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace db {
struct ResultRows;
}

namespace trace {

// The kinds of a JSON member.
enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One member of a body: the dataset column, the JSON member name and the kind.
struct TDeDadosParaJSON {
    TDeDadosParaJSON(QString nomeColunaDataSet, QString nomeColunaAPI, TJSONTipoCampo tipo)
        : NomeColunaDataSet(std::move(nomeColunaDataSet)),
          NomeColunaAPI(std::move(nomeColunaAPI)),
          TipoDoCampoJSON(tipo) {}

    QString NomeColunaDataSet;
    QString NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON;
};

// The members of a body in the order they are written.
using MapaDadosParaJSON = std::vector<TDeDadosParaJSON>;

// The body of one row (values in the order of colunas) as compact JSON text, members in the
// list's order. Columns are matched without regard to letter case; a column the row lacks gives
// the kind's default member. notasFiscais, when given, is a JSON array text added last as
// "notas_fiscais" (throws TraceError when it is not one).
QString DataSetParaJSON(const QStringList& colunas, const QVariantList& valores,
                        const MapaDadosParaJSON& mapa,
                        const std::optional<QString>& notasFiscais = std::nullopt);
// The body of row linha of dataSet; empty text when there is no such row (no dataset given).
QString DataSetParaJSON(const db::ResultRows& dataSet, std::size_t linha,
                        const MapaDadosParaJSON& mapa,
                        const std::optional<QString>& notasFiscais = std::nullopt);
// Every row of dataSet as DataSetParaJSON builds it, in row order, as one compact JSON array.
QString DataSetParaJSONArray(const db::ResultRows& dataSet, const MapaDadosParaJSON& mapa);

}  // namespace trace
