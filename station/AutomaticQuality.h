#pragma once
// The automatic grading through the traceability service's IA API, apart from the call itself:
// what identification asks it (sequence, side, the request's identifier), and what its answer
// means for the quality selector: the quality to select, or the message that stops the
// identification or save in progress.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "session/Band.h"

class ReferenceList;
struct StationParameters;

namespace station {

// The side the service is asked about: 1 for half A, 2 for anything else (half B or the whole
// carcass).
int automaticQualitySide(Band banda);
// The sequence the service is asked about: the first four characters of the trimmed badge text,
// or the whole trimmed text when it is the badge (METODO_IDENTIFICA_ANIMAL_ABATE "C").
QString automaticQualitySequence(const QString& badgeText, const QString& metodo);
// "Data Abate dd/mm/yyyy - Sequêncial <sequence> - Banda <side>", the request's identifier.
QString automaticQualityIdentifier(const QDate& slaughterDay, const QString& sequence, int side);

// Whether the company names the IA API (ID_API_CLASS_AUTO_CARCACA not empty nor 0). Without it
// the station shows automaticQualityApiMissing() and the identification goes on.
bool automaticQualityApiNamed(const StationParameters& parametros);
QString automaticQualityApiMissing();

// The row of the quality list the answer names.
struct QualityToLocate {
    enum class By {
        Classification,  // ID_CLASSIFICACAO, the grade the service answered
        Quality,         // ID_QUALIDADE_CARCACA, the company's default IA quality
    };
    By by = By::Classification;
    QVariant id;
    QString name;  // as the answer or the company's parameters name it; for the message only

    QString column() const;
};

// The quality to locate, or the failure message (which also clears the selector and stops the
// identification or save in progress).
struct AutomaticQualityAnswer {
    std::optional<QualityToLocate> quality;
    QString failure;  // empty when quality is set
};

// What the IA API's response text means. An empty response (the service not reached, or its
// answer lost) falls back to the company's default IA quality (ID_QUALIDADE_CARCACA_IA, named
// DESCR_QUAL_PADRAO_CARCACA); without one it fails. Any other response must be a JSON object
// with a Boolean "code": true is the service's refusal, whose "message" is shown; false must come
// with a "data" object holding the integer "gradingId" (and "gradingName").
AutomaticQualityAnswer readAutomaticQualityAnswer(const QString& response,
                                                  const StationParameters& parametros);

// Moves the quality list to the row the answer names; the message for the operator when no row
// holds it (the list stays where it was).
std::optional<QString> locateAutomaticQuality(ReferenceList& qualities,
                                              const QualityToLocate& quality);

}  // namespace station
