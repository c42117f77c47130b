#include "ServiceErrorTexts.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>

namespace trace {

namespace {

const HttpAnswer* answerOf(const HttpOutcome& outcome) {
    return std::get_if<HttpAnswer>(&outcome);
}

// The first of the members present in a body that is a JSON object, as text: a string member
// as it reads, any other value as JSON. A null member counts as absent.
std::optional<QString> firstMember(const QByteArray& body,
                                   std::initializer_list<const char*> names) {
    const nlohmann::json json = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    for (const char* name : names) {
        const auto member = json.find(name);
        if (member == json.end() || member->is_null())
            continue;
        return QString::fromStdString(member->is_string() ? member->get<std::string>()
                                                          : member->dump());
    }
    return std::nullopt;
}

// An error answer's body as the operator reads it. An empty one (a redirect, a bare 500) would
// leave the log and the message with nothing to say: the status is all there is, so it says
// that.
QString bodyText(const HttpAnswer& answer) {
    if (answer.body.trimmed().isEmpty())
        return QStringLiteral("o serviço respondeu com o código %1, sem mensagem")
            .arg(answer.status);
    return QString::fromUtf8(answer.body);
}

// The classification service names its reason in "message". A body that is not JSON or lacks
// the member is shown whole rather than dropped: it is all the operator has to go on.
QString classificationMessage(const HttpAnswer& answer) {
    return firstMember(answer.body, {"message"}).value_or(QString::fromUtf8(answer.body));
}

}  // namespace

bool traceabilityAccepted(const HttpOutcome& outcome) {
    const HttpAnswer* answer = answerOf(outcome);
    return answer && answer->status >= 200 && answer->status <= 299;
}

bool classificationAccepted(const HttpOutcome& outcome) {
    const HttpAnswer* answer = answerOf(outcome);
    return answer && answer->status == 200;
}

QString serverNotFoundOr(const QString& failureText) {
    if (failureText.contains(QLatin1String("SOCKET ERROR"), Qt::CaseInsensitive))
        return QStringLiteral("Socket Error - Servidor não Localizado");
    return failureText;
}

QString traceabilityAuthenticationError(const HttpOutcome& outcome) {
    if (traceabilityAccepted(outcome))
        return {};
    const QString prefix = QStringLiteral("Autenticação falhou: ");
    if (const HttpAnswer* answer = answerOf(outcome))
        return firstMember(answer->body, {"error", "message"}).value_or(prefix + bodyText(*answer));
    return prefix + serverNotFoundOr(std::get<TransportFailure>(outcome).text);
}

QString traceabilityRequestError(const HttpOutcome& outcome) {
    if (traceabilityAccepted(outcome))
        return {};
    if (const HttpAnswer* answer = answerOf(outcome))
        return firstMember(answer->body, {"error", "message", "code"}).value_or(bodyText(*answer));
    return serverNotFoundOr(std::get<TransportFailure>(outcome).text);
}

QString classificationAuthenticationError(const HttpOutcome& outcome) {
    if (classificationAccepted(outcome))
        return {};
    const HttpAnswer* answer = answerOf(outcome);
    if (!answer)
        return std::get<TransportFailure>(outcome).text;
    const QString head =
        QStringLiteral("Autenticação falhou. Código: %1 Mensagem: ").arg(answer->status);
    if (answer->body.isEmpty())
        return head + QStringLiteral(" Erro desconhecido");
    return head + classificationMessage(*answer);
}

QString classificationRequestError(const QString& service, const HttpOutcome& outcome) {
    if (classificationAccepted(outcome))
        return {};
    const HttpAnswer* answer = answerOf(outcome);
    if (!answer)
        return std::get<TransportFailure>(outcome).text;
    const QString head = QStringLiteral("O Serviço (%1) falhou. Código: %2 Mensagem: ")
                             .arg(service)
                             .arg(answer->status);
    if (answer->body.isEmpty())
        return head + QStringLiteral("Erro desconhecido");
    return head + classificationMessage(*answer);
}

}  // namespace trace
