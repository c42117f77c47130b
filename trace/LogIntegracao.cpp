#include "LogIntegracao.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "MontaJSONErro.h"
#include "db/Database.h"

namespace trace {

namespace {

using Json = nlohmann::ordered_json;

const QString kCodigoSolicitado = QStringLiteral("Código Solicitado com Sucesso");

std::optional<Json> jsonObject(const QString& text) {
    Json parsed = Json::parse(text.toStdString(), nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    return parsed;
}

bool isFalse(const Json& value) {
    if (value.is_boolean())
        return !value.get<bool>();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>())
                   .trimmed()
                   .compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
    return false;
}

bool answerIsFailure(const std::optional<Json>& answer, const QString& text) {
    if (!answer)
        return ehFalhaLocal(text);
    if (answer->contains("success"))
        return isFalse(answer->at("success"));
    // The IA answers carry "code" false when they hold a result.
    if (answer->contains("code")) {
        const Json& code = answer->at("code");
        return !(code.is_boolean() && !code.get<bool>());
    }
    return false;
}

QString message(const std::optional<Json>& answer, const QString& text) {
    if (!answer || !answer->contains("msg"))
        return text;
    const Json& msg = answer->at("msg");
    return QString::fromStdString(msg.is_string() ? msg.get<std::string>() : msg.dump());
}

// A text as the log can keep it. An answer is whatever bytes the server sent, and a NUL among
// them is refused by PostgreSQL in a text value (and cuts the text short elsewhere): the
// entry, the one trace of that attempt, would be lost. It is written as U+FFFD, as bytes that
// are not UTF-8 already are when the answer is read.
QString semNulos(QString text) {
    return text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
}

}  // namespace

OrigemLog origemCodigoDeBarras(qlonglong idIntegracaoRecurso, const QString& seqCodBarras,
                               const QString& bandaCodBarras, const QString& loteCodBarras) {
    return {idIntegracaoRecurso, seqCodBarras + bandaCodBarras + loteCodBarras, true};
}

EntradaLog montaEntradaLog(const OrigemLog& origem, const QString& envio, const QString& retorno,
                           const QDateTime& agora) {
    const std::optional<Json> answer = jsonObject(retorno);
    const bool failed = answerIsFailure(answer, retorno);
    EntradaLog e;
    e.idIntegracaoRecurso = origem.idIntegracaoRecurso;
    e.datahora = agora.toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss"));
    e.identificador = origem.identificador;
    e.chave = origem.idIntegracaoRecurso;
    e.situacao = QString::fromUtf8(failed ? kSituacaoFalha : kSituacaoExecutada);
    e.jsonEnvio = semNulos(envio);
    e.jsonRetorno = answer ? QVariant(retorno) : QVariant(QMetaType::fromType<QString>());
    e.mensagemRetorno =
        origem.codigoDeBarras && !failed ? kCodigoSolicitado : semNulos(message(answer, retorno));
    return e;
}

bool GravaLogIntegracao(db::Database& connection, const OrigemLog& origem, const QString& envio,
                        const QString& retorno) noexcept {
    if (retorno.trimmed().isEmpty())
        return false;
    // The log records a request that has already been made: a log that cannot be written must
    // neither turn a delivered request into a failure nor stop the attempts that follow, so
    // whatever goes wrong here stays here.
    try {
        const EntradaLog e = montaEntradaLog(origem, envio, retorno, QDateTime::currentDateTime());
        connection.callProcedure(
            QStringLiteral("ZELTA_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG_ECOTRACE"),
            {{QStringLiteral("id_integracao_recurso"), e.idIntegracaoRecurso},
             {QStringLiteral("datahora"), e.datahora},
             {QStringLiteral("identificador"), e.identificador},
             {QStringLiteral("chave"), e.chave},
             {QStringLiteral("situacao"), e.situacao},
             {QStringLiteral("json_envio"), e.jsonEnvio},
             {QStringLiteral("json_retorno"), e.jsonRetorno},
             {QStringLiteral("mensagem_retorno"), e.mensagemRetorno}});
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace trace
