// What the traceability service answers, as every reader of an answer takes it: the failure
// texts of both request paths, the authentication token, the barcode answer, the automatic
// grading answer and the integration log's entry; and the service addresses the plant
// registers. Fields: status (two bytes), the address, then the body (NULs included). Refusals
// are TraceError; anything else thrown is a finding.

#include <QDateTime>

#include "FuzzInput.h"
#include "station/AutomaticQuality.h"
#include "station/StationParameters.h"
#include "trace/CodigoBarrasEcotrace.h"
#include "trace/LogIntegracao.h"
#include "trace/MontaJSONErro.h"
#include "trace/RespostaToken.h"
#include "trace/TraceError.h"
#include "trace/http/RequestUrl.h"
#include "trace/http/ServiceErrorTexts.h"

using namespace trace;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in(data, size);
    const QByteArray status = in.bytes(0);
    const int code =
        100 +
        ((status.size() > 1 ? static_cast<unsigned char>(status[1]) : 0) * 256 + in.small(0)) % 500;
    const QByteArray body = in.rest(2);
    const QString bodyText = QString::fromUtf8(body);

    const HttpOutcome answer = HttpAnswer{code, body};
    // The transport always words its failures; an empty text is not one it gives.
    const HttpOutcome failure = TransportFailure{
        TransportFailureKind::Other, bodyText.isEmpty() ? QStringLiteral("falha") : bodyText};
    for (const HttpOutcome& outcome : {answer, failure}) {
        const bool accepted = traceabilityAccepted(outcome);
        FUZZ_CHECK(traceabilityAuthenticationError(outcome).isEmpty() == accepted);
        FUZZ_CHECK(traceabilityRequestError(outcome).isEmpty() == accepted);
        const bool classified = classificationAccepted(outcome);
        FUZZ_CHECK(classificationAuthenticationError(outcome).isEmpty() == classified);
        FUZZ_CHECK(classificationRequestError(QStringLiteral("/ia"), outcome).isEmpty() ==
                   classified);
    }

    try {
        const QString token = tokenDaResposta(body);
        for (QChar c : token)
            FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() <= 0x7E);
    } catch (const TraceError&) {
        // No usable token: the authentication failed, and says so.
    }

    try {
        (void)leRespostaCodigoBarras(QVariant(1), bodyText);
    } catch (const TraceError&) {
        // "msg" holds no carcass.
    }

    const station::AutomaticQualityAnswer quality =
        station::readAutomaticQualityAnswer(bodyText, StationParameters{});
    FUZZ_CHECK(quality.quality.has_value() == quality.failure.isEmpty());

    const EntradaLog entrada =
        montaEntradaLog(OrigemLog{7, QStringLiteral("15"), (in.small(0) & 1) != 0},
                        QStringLiteral("{}"), bodyText, QDateTime(QDate(2026, 3, 2), QTime(8, 30)));
    FUZZ_CHECK(entrada.situacao == QString::fromUtf8(kSituacaoExecutada) ||
               entrada.situacao == QString::fromUtf8(kSituacaoFalha));
    // The local failure text of any message is recognised as one, and logged as a failure.
    const QString falha = MontaJSONErro(bodyText);
    FUZZ_CHECK(ehFalhaLocal(falha));
    FUZZ_CHECK(montaEntradaLog(OrigemLog{}, QStringLiteral("{}"), falha, QDateTime()).situacao ==
               QString::fromUtf8(kSituacaoFalha));
    (void)MontaJSONErroAutenticacao(bodyText);

    if (const auto url = parseRequestUrl(in.text(1))) {
        FUZZ_CHECK(!url->host.empty() && url->port > 0 && url->port <= 65535);
        for (const char c : url->target)
            FUZZ_CHECK(static_cast<unsigned char>(c) > 0x20 &&
                       static_cast<unsigned char>(c) < 0x7F);
    }
    return 0;
}
