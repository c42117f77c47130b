#include "station/AutomaticGrading.h"

#include <QDateTime>

#include "db/AppError.h"
#include "db/NamedRow.h"
#include "station/AutomaticQuality.h"
#include "station/ReferenceQueries.h"
#include "station/StationContext.h"
#include "station/StationDropDowns.h"
#include "station/StationMessages.h"
#include "trace/EcoTrace.h"

namespace {

constexpr int kFontSize = 12;

}  // namespace

bool AutomaticGrading::grade(const QString& sequence, int side, const QDate& slaughterDay) {
    const StationParameters& p = ctx_.parametros;
    if (!station::automaticQualityApiNamed(p)) {
        messages_.show(station::automaticQualityApiMissing(), kFontSize);
        return true;
    }
    try {
        const station::AutomaticQualityAnswer answer =
            station::readAutomaticQualityAnswer(ask(sequence, side, slaughterDay), p);
        if (!answer.quality)
            return fail(answer.failure);
        ReferenceList& qualidades = dropDowns_.choices().qualidades;
        if (!qualidades.isOpen())
            station::openQualities(qualidades, ctx_.db);
        if (const auto naoLocalizada = station::locateAutomaticQuality(qualidades, *answer.quality))
            return fail(*naoLocalizada);
        dropDowns_.showRow(StationControl::QualityList);
        return true;
    } catch (const AppError& e) {
        // The credentials, the address or the quality list could not be read: no quality is
        // half set, and the carcass waits for the operator to read it again.
        return fail(e.message());
    }
}

QString AutomaticGrading::ask(const QString& sequence, int side, const QDate& slaughterDay) const {
    // The IA API's id goes before the connection: the client looks its operations up under
    // the API it holds when the connection is set.
    trace::TFMXEcoTrace eco;
    eco.setIdApiIntegracao(
        static_cast<int>(db::wholeOrZero(ctx_.parametros.idApiClassAutoCarcaca)));
    eco.setCodigoEmpresaAutenticacao(ctx_.empresa);
    eco.setSQLConexao(&ctx_.db);
    eco.setIdentificador(station::automaticQualityIdentifier(slaughterDay, sequence, side));
    QString resposta;
    try {
        eco.ConsultaSequencialMETODO_IA(slaughterDay.startOfDay(), sequence, side, resposta);
    } catch (const AppError&) {
        // No address registered for the query: no answer, as when the service is not reached,
        // so the company's default IA quality applies.
        resposta.clear();
    }
    return resposta;
}

bool AutomaticGrading::fail(const QString& message) {
    messages_.show(message, kFontSize);
    dropDowns_.choices().qualidades.close();
    controls_.setText(StationControl::QualityText, QString());
    return false;
}
