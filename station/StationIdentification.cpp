#include "station/StationIdentification.h"

#include "db/AppError.h"
#include "session/SharedRoutines.h"
#include "station/AuditLog.h"
#include "station/AutomaticQuality.h"
#include "station/BadgeText.h"
#include "station/CarcassInHand.h"
#include "station/ConnectionWatch.h"
#include "station/ReferenceQueries.h"
#include "station/SaveRequest.h"
#include "station/StationContext.h"
#include "station/StationDropDowns.h"
#include "station/StationMessages.h"
#include "station/StationQueries.h"

namespace {

const QString kNaoEncontrado = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");

}  // namespace

StationIdentification::StationIdentification(StationContext& context, CarcassInHand& carcass,
                                             const Screen& screen, StationDropDowns& dropDowns,
                                             StationMessages& messages, ConnectionWatch& connection,
                                             SaveRequest& saves)
    : ctx_(context),
      carcass_(carcass),
      screen_(screen),
      dropDowns_(dropDowns),
      messages_(messages),
      connection_(connection),
      saves_(saves),
      grading_(context, dropDowns, screen.controls, messages),
      entry_(context, {screen.controls, screen.timers, screen.prompts, screen.frame}) {}

bool StationIdentification::manual() const {
    return entry_.manual();
}

void StationIdentification::adjustBadgeField() {
    entry_.prepare();
}

bool StationIdentification::automaticQuality() {
    const StationParameters& p = ctx_.parametros;
    ReferenceList& qualidades = dropDowns_.choices().qualidades;
    if (p.utilizaClassAutoCarcaca == 1) {
        if (!qualidades.isOpen())
            station::openQualities(qualidades, ctx_.db);
        const db::EditableRecord& r = carcass_.registro;
        if (r.value(QStringLiteral("ID_CLASSIFICACAO_AUTO")).toInt() != 0 &&
            carcass_.banda.coversA()) {
            qualidades.locate(r.value(QStringLiteral("ID_QUALIDADE")));
            dropDowns_.showRow(StationControl::QualityList);
            screen_.frame.repaintNow();
        }
        if (r.value(QStringLiteral("ID_CLASSIFICACAO_AUTO_B")).toInt() != 0 &&
            carcass_.banda.isB()) {
            qualidades.locate(r.value(QStringLiteral("ID_QUALIDADE_B")));
            dropDowns_.showRow(StationControl::QualityList);
            screen_.frame.repaintNow();
        }
    } else if (p.utilizaClassAutoCarcaca == 2) {
        carcass_.sequencia = station::automaticQualitySequence(
            screen_.controls.text(StationControl::BadgeField), ctx_.metodo());
        return grading_.grade(carcass_.sequencia, station::automaticQualitySide(carcass_.banda),
                              ctx_.dia());
    }
    return true;
}

bool StationIdentification::load(const QString& chave) {
    carcass_.ocorrencias.clear();
    carcass_.emEdicao = false;
    carcass_.carregado = station::findSlaughterRecord(
        ctx_.db, carcass_.registro, ctx_.dia(), ctx_.empresa, chave, carcass_.banda,
        ctx_.parametros.informarIdadeClassifFinal == 1);
    // A badge that finds nothing leaves no carcass in hand, nor the previous one's values.
    if (!carcass_.carregado)
        carcass_.registro.clear();
    showCarcass();
    screen_.lists.showOccurrences(carcass_.ocorrencias);
    return carcass_.carregado;
}

void StationIdentification::showCarcass() {
    const db::EditableRecord& r = carcass_.registro;
    StationControls& controls = screen_.controls;
    controls.setText(StationControl::LotNumber, r.value(QStringLiteral("NUMERO_LOTE")).toString());
    controls.setText(StationControl::LotSequence, r.value(QStringLiteral("SEQUENCIA")).toString());
    controls.setText(StationControl::SlaughterSequence,
                     r.value(QStringLiteral("SEQUENCIA_ABATE")).toString());
}

void StationIdentification::refuseRead() {
    carcass_.release();
    carcass_.registro.clear();
    showCarcass();
    screen_.controls.setText(StationControl::BadgeField, QString());
    screen_.controls.focus(StationControl::BadgeField);
}

bool StationIdentification::afterLookup() {
    // Nothing found: the operator's choices stay as they were for the next carcass.
    if (!carcass_.carregado)
        return true;
    dropDowns_.reloadSpecies();
    if (ctx_.parametros.informaGeneroPrimeiroPonto == 1 && ctx_.confirmaGenero()) {
        dropDowns_.openSpeciesForRecord(1);
        dropDowns_.reopenAges();
    }
    return automaticQuality();
}

bool StationIdentification::readerBadge(const station::SerialBadge& b) {
    StationControls& controls = screen_.controls;
    controls.setText(StationControl::BadgeField, b.kept);
    carcass_.banda = b.banda;
    // The label's date is checked before the lookup, so a refused label never shows (or
    // leaves behind) the lot, sequence and gender of the carcass it named.
    const QDate data = QDate::fromString(b.dateText, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
        refuseRead();
        messages_.show(QStringLiteral("Data inválida"), 18);
        return false;
    }
    if (data != ctx_.dia()) {
        refuseRead();
        messages_.temporary(QStringLiteral("Data da Etiqueta Inválida: ") + b.dateText);
        return false;
    }
    const bool found = load(b.key);
    if (!afterLookup()) {
        refuseRead();
        return false;
    }
    if (!found) {
        refuseRead();
        messages_.temporary(kNaoEncontrado);
        return false;
    }
    carcass_.emEdicao = true;
    if (!controls.isChecked(StationControl::AutoPrintBox)) {
        controls.focus(StationControl::GenderText);
        return false;
    }
    if (!ctx_.confirmaGenero())
        saves_.requestSave();
    return true;
}

bool StationIdentification::locate() {
    connection_.check();
    StationControls& controls = screen_.controls;
    QString texto = controls.text(StationControl::BadgeField);
    const bool inteiro = station::wholeTextIsBadge(ctx_.metodo());
    if (!inteiro && texto.size() == 11) {
        texto.prepend(QLatin1Char('0'));
        controls.setText(StationControl::BadgeField, texto);
    }
    station::TypedBadge badge;
    try {
        badge = station::readTypedBadge(texto, ctx_.metodo());
    } catch (const AppError& e) {
        messages_.error(e.message());
        controls.focus(StationControl::BadgeField);
        return false;
    }
    if (badge.key.isEmpty()) {
        controls.focus(StationControl::BadgeField);
        return false;
    }
    carcass_.banda = badge.banda;
    const bool found = load(badge.lookupKey);
    if (!afterLookup()) {
        refuseRead();
        return false;
    }
    if (found) {
        carcass_.emEdicao = true;
        if (controls.isVisible(StationControl::AddressText) &&
            !controls.text(StationControl::AddressText).isEmpty())
            dropDowns_.addressing().reopenTotals();
        if (controls.isChecked(StationControl::AutoPrintBox) && !ctx_.confirmaGenero())
            saves_.requestSave();
    } else {
        GravaLogAuditoria(ctx_.db, ctx_.auditoria, texto, QString(), QString());
        refuseRead();
        messages_.temporary(kNaoEncontrado);
    }
    controls.focus(StationControl::BadgeField);
    return found;
}

std::optional<QChar> StationIdentification::badgeCharacter(QChar c, bool capturingCommand) {
    return entry_.character(c, capturingCommand);
}

bool StationIdentification::badgePaste() {
    return entry_.paste();
}

void StationIdentification::enter() {
    if (ctx_.periferico.TerminalSemPortaSerial != 0 && !manual())
        return;
    locate();
}

void StationIdentification::modeSwitch(StationControl clicked) {
    StationControls& controls = screen_.controls;
    if (clicked == StationControl::AutoPrintBox && ctx_.confirmaGenero())
        messages_.temporary(
            QStringLiteral("Atenção Confimar Gênero na classificação está ativo é necessário "
                           "bipar e etiqueta, confirmar o gênero e acionar o F9"),
            8);
    if (!controls.isEnabled(StationControl::ManualBox))
        return;
    entry_.manualSwitched();
}
