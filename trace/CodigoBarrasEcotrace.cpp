/*
 * Translates the carcass bar code exchange between JSON, query text and database.
 * pedidoCodigoBarras turns a request body into the query string and the texts for the log;
 * leRespostaCodigoBarras turns the reply into a CarcacaPesagemEcotrace, which gravaCodigoBarras
 * inserts as one row. The reply is JSON inside JSON: its "msg" member is a text that holds the
 * carcass object. Single members that are missing become null values rather than errors; only a
 * body or reply without the expected object throws TraceError.
 */
#include "CodigoBarrasEcotrace.h"

#include <nlohmann/json.hpp>

#include "TraceError.h"
#include "db/Query.h"

namespace trace {

namespace {

using Json = nlohmann::ordered_json;

// Malformed text gives a discarded value, not an exception, so callers must test is_object()
// before using the result.
Json objeto(const QString& texto) {
    return Json::parse(texto.toStdString(), nullptr, false);
}

// A member as the query and the log texts write it: a text as it reads, anything else as JSON.
QString textoDoMembro(const Json& corpo, const char* nome) {
    const auto membro = corpo.find(nome);
    // A missing member and a null one both give the word null, so the query then reads
    // "in_nr_lado=null" and keeps all four parameters.
    if (membro == corpo.end() || membro->is_null())
        return QStringLiteral("null");
    return QString::fromStdString(membro->is_string() ? membro->get<std::string>()
                                                      : membro->dump());
}

// Unlike textoDoMembro, a missing or null member gives a null QVariant that still carries the text
// type, so it is told apart from the word "null".
QVariant texto(const Json& carcaca, const char* nome) {
    const auto membro = carcaca.find(nome);
    if (membro == carcaca.end() || membro->is_null())
        return QVariant(QMetaType::fromType<QString>());
    return QString::fromStdString(membro->is_string() ? membro->get<std::string>()
                                                      : membro->dump());
}

// A number the service may write as a number or as a text.
QVariant numero(const Json& carcaca, const char* nome, QMetaType tipo) {
    // tipo chooses both the conversion and the type of the null returned when there is no usable
    // value.
    const auto membro = carcaca.find(nome);
    if (membro == carcaca.end() || membro->is_null())
        return QVariant(tipo);
    if (membro->is_number_integer())
        return tipo.id() == QMetaType::Double ? QVariant(membro->get<double>())
                                              : QVariant(membro->get<qlonglong>());
    // A fraction where a whole number is wanted is rounded: 12.6 gives 13.
    if (membro->is_number())
        return tipo.id() == QMetaType::Double ? QVariant(membro->get<double>())
                                              : QVariant(qRound64(membro->get<double>()));
    // Text is converted strictly, apart from blanks around it: " 15 " gives 15, but "12.5" read as
    // a whole number gives null, although the JSON number 12.5 would be rounded. Decimals need a
    // point, so "87,5" gives null.
    bool ok = false;
    const QString escrito =
        QString::fromStdString(membro->is_string() ? membro->get<std::string>() : membro->dump())
            .trimmed();
    if (tipo.id() == QMetaType::Double) {
        const double valor = escrito.toDouble(&ok);
        return ok ? QVariant(valor) : QVariant(tipo);
    }
    const qlonglong valor = escrito.toLongLong(&ok);
    return ok ? QVariant(valor) : QVariant(tipo);
}

// "2026-03-02T00:00:00" gives "02/03/2026".
QVariant dataAbate(const Json& carcaca) {
    const QVariant escrito = texto(carcaca, "dt_abate");
    if (escrito.isNull())
        return escrito;
    // A date without a time part works too, since section() returns the whole text when there is
    // no T.
    const QStringList partes =
        escrito.toString().section(QLatin1Char('T'), 0, 0).split(QLatin1Char('-'));
    // Anything that does not split into exactly three parts is passed on as it was written.
    if (partes.size() != 3)
        return escrito;
    return QStringList{partes[2], partes[1], partes[0]}.join(QLatin1Char('/'));
}

}  // namespace

PedidoCodigoBarras pedidoCodigoBarras(const QString& corpo) {
    const Json json = objeto(corpo);
    if (!json.is_object())
        throw TraceError(QStringLiteral("O pedido de código de barras não é um objeto JSON"));
    PedidoCodigoBarras pedido;
    // The four values go into a single arg() call, which replaces all the markers at once; with
    // chained calls a "%2" inside a value would be taken for a marker.
    pedido.query =
        QStringLiteral(
            "in_dt_abate=%1&in_nr_sequencial=%2&in_nr_lote_abate=%3"
            "&in_nr_lado=%4")
            .arg(textoDoMembro(json, "in_dt_abate"), textoDoMembro(json, "in_nr_sequencial"),
                 textoDoMembro(json, "in_nr_lote_abate"), textoDoMembro(json, "in_nr_lado"));
    // The second and third texts begin with a blank so that the three can be joined as they are:
    // "Sequência: 15 Lote: 3 Banda: 1".
    pedido.seqCodBarras = QStringLiteral("Sequência: ") + textoDoMembro(json, "in_nr_sequencial");
    pedido.loteCodBarras = QStringLiteral(" Lote: ") + textoDoMembro(json, "in_nr_lote_abate");
    pedido.bandaCodBarras = QStringLiteral(" Banda: ") + textoDoMembro(json, "in_nr_lado");
    return pedido;
}

CarcacaPesagemEcotrace leRespostaCodigoBarras(const QVariant& idCarcacaPesagem,
                                              const QString& resposta) {
    const Json json = objeto(resposta);
    // Stays null unless "msg" is a text, so the one test below covers a reply that is not JSON,
    // one without a usable "msg", and a "msg" that holds no object.
    Json carcaca;
    if (json.is_object()) {
        const auto msg = json.find("msg");
        if (msg != json.end() && msg->is_string())
            carcaca = Json::parse(msg->get<std::string>(), nullptr, false);
    }
    if (!carcaca.is_object())
        throw TraceError(
            QStringLiteral("A resposta do código de barras não traz os dados da carcaça"));

    const QMetaType inteiro = QMetaType::fromType<qlonglong>();
    const QMetaType real = QMetaType::fromType<double>();
    CarcacaPesagemEcotrace linha;
    // The id comes from the caller and not from the reply; it ties the row to the weighing.
    linha.idCarcacaPesagem = idCarcacaPesagem;
    linha.codigoBarra = texto(carcaca, "cod_barra");
    // The date stays text all the way to the INSERT, in day/month/year order.
    linha.dataAbate = dataAbate(carcaca);
    linha.sequencial = numero(carcaca, "nr_sequencial", inteiro);
    linha.numeroLoteAbate = texto(carcaca, "nr_lote_abate");
    linha.tipoSelo = texto(carcaca, "tipo_selo");
    linha.pesoVivo = numero(carcaca, "pesoVivo", real);
    // Only a missing pesoCarcaca counts as 0; one that is present but null or unreadable becomes
    // null, as the other weights do.
    linha.pesoCarcaca =
        carcaca.contains("pesoCarcaca") ? numero(carcaca, "pesoCarcaca", real) : QVariant(0.0);
    linha.pesoPagadoria = numero(carcaca, "pesoPagadoria", real);
    linha.numeroLado = numero(carcaca, "nr_lado", inteiro);
    return linha;
}

// Always adds a row and never updates one, so calling it twice with the same carcass attempts a
// second insert. It does not commit by itself.
void gravaCodigoBarras(db::Database& conexao, const CarcacaPesagemEcotrace& carcaca) {
    db::Query q(conexao);
    q.prepare(QStringLiteral(
        "INSERT INTO ZELTA_PEC.CARCACA_PESAGEM_ECOTRACE (ID_CARCACA_PESAGEM, CODIGO_BARRA, "
        "DATA_ABATE, SEQUENCIAL, NUMERO_LOTE_ABATE, TIPO_SELO, PESO_VIVO, PESO_CARCACA, "
        "PESO_PAGADORIA, NUMERO_LADO) VALUES (:ID_CARCACA_PESAGEM, :CODIGO_BARRA, :DATA_ABATE, "
        ":SEQUENCIAL, :NUMERO_LOTE_ABATE, :TIPO_SELO, :PESO_VIVO, :PESO_CARCACA, "
        ":PESO_PAGADORIA, :NUMERO_LADO)"));
    // Values are bound by name, so each name here must match a placeholder in the statement above;
    // a new column needs a change in the column list, the placeholders and this chain.
    q.bind(QStringLiteral(":ID_CARCACA_PESAGEM"), carcaca.idCarcacaPesagem)
        .bind(QStringLiteral(":CODIGO_BARRA"), carcaca.codigoBarra)
        .bind(QStringLiteral(":DATA_ABATE"), carcaca.dataAbate)
        .bind(QStringLiteral(":SEQUENCIAL"), carcaca.sequencial)
        .bind(QStringLiteral(":NUMERO_LOTE_ABATE"), carcaca.numeroLoteAbate)
        .bind(QStringLiteral(":TIPO_SELO"), carcaca.tipoSelo)
        .bind(QStringLiteral(":PESO_VIVO"), carcaca.pesoVivo)
        .bind(QStringLiteral(":PESO_CARCACA"), carcaca.pesoCarcaca)
        .bind(QStringLiteral(":PESO_PAGADORIA"), carcaca.pesoPagadoria)
        .bind(QStringLiteral(":NUMERO_LADO"), carcaca.numeroLado);
    q.exec();
}

}  // namespace trace
