// Request bodies from rows through the mapping lists, and the texts the client builds from
// bodies. Fields: the producer invoices ("-" for none), a mapping kind per column (one byte
// each), then name and value of each column; a value's first character picks its type (i whole
// number, d double, t date and time, D date, b Boolean, n null, anything else text), as either
// backend may deliver it. Also, the input's last field read as the JSON rows trace-ops takes.
// Every body must be one JSON object holding every member of its list, in the list's order.

#include <QDateTime>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "db/ResultRows.h"
#include "trace/CodigoBarrasEcotrace.h"
#include "trace/DadosParaJSON.h"
#include "trace/FurtherOperation.h"
#include "trace/MapeamentoDadosParaJSON.h"
#include "trace/ReplaceHexToString.h"
#include "trace/TraceError.h"

using namespace trace;
using Json = nlohmann::ordered_json;

namespace {

QVariant valueOf(const QString& field) {
    const QString rest = field.mid(1);
    switch (field.isEmpty() ? u' ' : field.front().unicode()) {
        case u'i':
            return rest.toLongLong();
        case u'd':
            return rest.toDouble();
        case u't':
            return QDateTime::fromString(rest, Qt::ISODate);
        case u'D':
            return QDate::fromString(rest, Qt::ISODate);
        case u'b':
            return rest == QLatin1String("1");
        case u'n':
            return QVariant(QMetaType(QMetaType::QString));
        default:
            return rest;
    }
}

void checkBody(const QString& body, const MapaDadosParaJSON& mapa, bool notas) {
    const Json json = Json::parse(body.toStdString(), nullptr, false);
    FUZZ_CHECK(json.is_object());
    // A name listed twice is one member, where it first appeared.
    std::vector<std::string> expected;
    const auto add = [&expected](const std::string& name) {
        if (std::find(expected.begin(), expected.end(), name) == expected.end())
            expected.push_back(name);
    };
    for (const TDeDadosParaJSON& entrada : mapa)
        if (entrada.TipoDoCampoJSON != tpMoney)
            add(entrada.NomeColunaAPI.toStdString());
    if (notas)
        add("notas_fiscais");
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it)
        keys.push_back(it.key());
    FUZZ_CHECK(keys == expected);
    if (notas)
        FUZZ_CHECK(json["notas_fiscais"].is_array());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in(data, size);
    const std::optional<QString> notas =
        in.text(0) == QLatin1String("-") ? std::nullopt : std::optional(in.text(0));
    const QByteArray kinds = in.bytes(1);

    db::ResultRows rows;
    QVariantList row;
    MapaDadosParaJSON proprio;
    for (qsizetype i = 2; i + 1 < in.count() && rows.columns.size() < 16; i += 2) {
        rows.columns << in.text(i);
        row << valueOf(in.text(i + 1));
        const auto tipo = static_cast<TJSONTipoCampo>(
            kinds.isEmpty() ? 0
                            : static_cast<unsigned char>(kinds[(i / 2 - 1) % kinds.size()]) % 7);
        proprio.emplace_back(in.text(i), in.text(i), tipo);
    }
    rows.rows.push_back(row);

    for (const MapaDadosParaJSON* mapa : std::initializer_list<const MapaDadosParaJSON*>{
             &proprio, &MapaClassificacaoAbate(), &MapaAtualizaPesoResgate(), &MapaEscalaAbate(),
             &MapaNotaFiscal(), &MapaCorrelacionamento(), &MapaCodigoBarras(), &MapaCancelaPeso(),
             &MapaAtualizaPeso()}) {
        try {
            checkBody(DataSetParaJSON(rows, 0, *mapa, notas), *mapa, notas.has_value());
        } catch (const TraceError&) {
            // The invoices are not a JSON list: refused, naming them.
            FUZZ_CHECK(notas.has_value());
        }
        const Json array =
            Json::parse(DataSetParaJSONArray(rows, *mapa).toStdString(), nullptr, false);
        FUZZ_CHECK(array.is_array() && array.size() == 1);
    }

    const QString barcode = DataSetParaJSON(rows, 0, MapaCodigoBarras());
    (void)pedidoCodigoBarras(barcode);

    const QString last = in.text(in.count() - 1);
    FUZZ_CHECK(ReplaceHexToString(last).size() <= last.size());
    try {
        (void)pedidoCodigoBarras(last);
    } catch (const TraceError&) {
        // Not a JSON object.
    }
    try {
        const db::ResultRows fromJson = rowsFromJson(last.toUtf8());
        const Json array = Json::parse(
            DataSetParaJSONArray(fromJson, MapaEscalaAbate()).toStdString(), nullptr, false);
        FUZZ_CHECK(array.is_array() && array.size() == fromJson.rows.size());
    } catch (const TraceError&) {
        // Not an array of objects: trace-ops says what is wrong.
    }
    return 0;
}
