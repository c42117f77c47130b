#pragma once
// What the traceability client says when a request to the service did not succeed, from the
// request's outcome alone. One home for these texts: they end up in the integration log and,
// through the station, in front of the operator.
//
// The two paths of the client judge answers differently: the traceability path takes any 2xx
// status as delivered; the automatic-classification path only 200.

#include <QString>

#include "HttpExchange.h"

namespace trace {

bool traceabilityAccepted(const HttpOutcome& outcome);
bool classificationAccepted(const HttpOutcome& outcome);

// "Socket Error - Servidor não Localizado" when the failure's text holds "Socket Error" in any
// letter case (see HttpTransport for which failures do), else the text itself.
QString serverNotFoundOr(const QString& failureText);

// The texts below are for an outcome the path did not accept; for an accepted one they are
// empty.

// Traceability authentication: an error status gives the body's "error" (or "message"), or
// "Autenticação falhou: " and the body when it has neither (an empty body: a sentence naming
// the status); a transport failure gives "Autenticação falhou: " and serverNotFoundOr(its
// text).
QString traceabilityAuthenticationError(const HttpOutcome& outcome);

// A traceability request: an error status gives the body's "error", else "message", else
// "code", else the whole body (an empty body: a sentence naming the status); a transport
// failure gives serverNotFoundOr(its text).
QString traceabilityRequestError(const HttpOutcome& outcome);

// Classification authentication: "Autenticação falhou. Código: <status> Mensagem: " and the
// body's "message" ("Erro desconhecido", after a second blank, when the body is empty).
QString classificationAuthenticationError(const HttpOutcome& outcome);

// A classification request to service (the resource's address): "O Serviço (<service>)
// falhou. Código: <status> Mensagem: " and the body's "message", or "Erro desconhecido".
QString classificationRequestError(const QString& service, const HttpOutcome& outcome);

}  // namespace trace
