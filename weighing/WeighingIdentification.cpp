/*
 * Carries a badge from the reader or the keyboard to a saved and labelled carcass. packet() and
 * enter() both go through lookup(), which puts the open record in hand once its sequence is
 * accepted; with automatic printing on, save() follows at once, otherwise the record waits for it.
 * save() writes to the database first and only then updates the carcass, prints, refreshes the
 * list and clears the badge field. The record in hand is the state these steps share, and how each
 * outcome treats it decides what the next save does.
 */
#include "weighing/WeighingIdentification.h"

#include "station/BadgeEntry.h"
#include "station/CarcassInHand.h"
#include "station/StationContext.h"
#include "station/StationLabels.h"
#include "station/StationMessages.h"
#include "station/StationView.h"
#include "weighing/SequenceCheck.h"
#include "weighing/WeighingSave.h"
#include "weighing/WeighingView.h"

namespace weighing {

namespace {

const QString kNaoEncontrado = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");
const QString kSemPesagem = QStringLiteral("Não existe pesagem para relacionar o crachá! ");
// Kept apart from kSemPesagem so that the operator learns the weighings existed but another
// station took them.
const QString kPesagemTomada = QStringLiteral(
    "As pesagens deste lote acabam de ser vinculadas por outra estação: não restou pesagem para "
    "relacionar o crachá! ");

}  // namespace

// The badge text stays in the field, so the operator can see what was refused and correct it.
void WeighingIdentification::notFound() {
    p_.messages.temporary(kNaoEncontrado);
    p_.controls.focus(StationControl::BadgeField);
}

bool WeighingIdentification::lookup() {
    const QString cracha = p_.controls.text(StationControl::BadgeField).trimmed();
    // The result replaces whatever was in hand, so a badge that is not found also drops the
    // previous record.
    registro_ = findRecord(p_.ctx.db, cracha, p_.ctx.dia(), p_.ctx.empresa);
    if (!registro_) {
        notFound();
        return false;
    }
    p_.controls.setText(StationControl::LotSequence, registro_->sequencia.toString());
    p_.controls.setText(StationControl::LotNumber, registro_->numeroLote.toString());
    p_.controls.setText(StationControl::SlaughterSequence,
                        QString::number(registro_->sequenciaAbate));
    // save() looks a badge up without asking about its sequence. A refused badge is therefore
    // wiped from the field as well as dropped from the hand, or the next save would find it again
    // and take it.
    if (!sequenceAccepted(registro_->sequenciaAbate)) {
        registro_.reset();
        p_.controls.setText(StationControl::BadgeField, QString());
        return false;
    }
    return true;
}

// Company 0 makes the query take the last sequence of all companies, for stations that do not work
// by company. The focus goes back to the badge field after the question, whatever the answer.
bool WeighingIdentification::sequenceAccepted(int sequencia) {
    const int ultima =
        lastPrintedSequence(p_.ctx.db, p_.ctx.dia(), p_.ctx.porEmpresa() ? p_.ctx.empresa : 0);
    const std::optional<QString> pergunta = sequenceQuestion(sequencia, ultima);
    if (!pergunta)
        return true;
    const bool sim = p_.screen.askYesNo(*pergunta);
    p_.controls.focus(StationControl::BadgeField);
    return sim;
}

void WeighingIdentification::packet(const QString& packet) {
    const QString cracha = packet.trimmed();
    // A packet counts only while the badge field has the focus; arriving elsewhere, it is dropped
    // rather than overwriting the badge.
    if (cracha.isEmpty() || p_.controls.focused() != StationControl::BadgeField)
        return;
    p_.controls.setText(StationControl::BadgeField, cracha);
    if (lookup() && p_.controls.isChecked(StationControl::AutoPrintBox))
        save();
}

void WeighingIdentification::enter() {
    // With TerminalSemPortaSerial set, Enter is ignored unless entry is manual.
    if (p_.ctx.periferico.TerminalSemPortaSerial != 0 && !p_.entry.manual())
        return;
    if (lookup() && p_.controls.isChecked(StationControl::AutoPrintBox))
        save();
    p_.controls.focus(StationControl::BadgeField);
}

void WeighingIdentification::save() {
    // Nothing is in hand when save is asked for without a lookup, or after AlreadyRead dropped the
    // record; the badge field then names it.
    if (!registro_) {
        const QString cracha = p_.controls.text(StationControl::BadgeField).trimmed();
        registro_ = findRecord(p_.ctx.db, cracha, p_.ctx.dia(), p_.ctx.empresa);
        if (!registro_) {
            notFound();
            return;
        }
    }
    const QString cracha = p_.controls.text(StationControl::BadgeField).trimmed();
    // Badge "123456789012A" with sequence 45 becomes "123456789012A/45", the form used for the
    // labels and the last badge.
    const QString vCracha = cracha + QLatin1Char('/') + QString::number(registro_->sequenciaAbate);
    // Badges of 13 characters or more carry the half in the 13th; a shorter one prints both.
    const station::Band vBanda = station::Band::orBoth(cracha.mid(12, 1));

    WeighingSaveInput in;
    in.idRegistroAbate = registro_->idRegistroAbate;
    in.idLoteAbate = registro_->idLoteAbate;
    in.especie = registro_->especie;
    in.informaGeneroPrimeiroPonto = p_.ctx.parametros.informaGeneroPrimeiroPonto;
    in.empresa = p_.ctx.empresa;
    in.estacao = p_.ctx.estacao;
    // The occurrences are noted only while the panel shows.
    if (p_.controls.isVisible(StationControl::OccurrencePanel))
        in.ocorrencias = p_.carcass.ocorrencias.rows();
    // A database error leaves the save here: the record stays in hand and the badge field keeps
    // its text, so F9 tries again.
    const WeighingSaveResult feito = saveWeighing(p_.ctx.db, in);
    switch (feito.outcome) {
        case WeighingSaveResult::Outcome::Saved:
            break;
        // The record is no longer open, so it is dropped and the next save looks the badge up
        // afresh. The two outcomes below keep it in hand, and a repeated save goes straight back
        // to saveWeighing().
        case WeighingSaveResult::Outcome::AlreadyRead:
            registro_.reset();
            notFound();
            return;
        case WeighingSaveResult::Outcome::NoWeighing:
            p_.messages.temporary(kSemPesagem);
            p_.controls.focus(StationControl::BadgeField);
            return;
        case WeighingSaveResult::Outcome::ClaimedElsewhere:
            p_.messages.temporary(kPesagemTomada);
            p_.controls.focus(StationControl::BadgeField);
            return;
    }
    registro_.reset();
    p_.carcass.cracha = vCracha;
    p_.carcass.banda = vBanda;
    // Occurrences are cleared only when they went into the save; those pending while the panel is
    // hidden stay.
    if (!in.ocorrencias.isEmpty()) {
        p_.carcass.ocorrencias.clear();
        p_.lists.showOccurrences(p_.carcass.ocorrencias);
    }
    // The labels first: the list after them is the whole day's, read again at every save.
    const bool semLayout = p_.etiquetas && p_.etiquetas->printCarcass(vCracha, vBanda) ==
                                               StationLabels::AfterSave::LayoutRefused;
    // Runs even when the layout was refused, because the weighing is already saved by then and
    // belongs in the list.
    showClassified();
    // After a refused layout the badge text and the manual box stay as they are, but the record is
    // no longer in hand.
    if (semLayout)
        return;
    // When solicitaSenhaClassFinal is 1, manual entry lasts for one carcass: the box is unticked
    // first, then the entry is prepared again.
    if (p_.entry.manual() && p_.ctx.solicitaSenhaClassFinal == 1) {
        p_.controls.setChecked(StationControl::ManualBox, false);
        p_.entry.prepare();
    }
    p_.controls.setText(StationControl::BadgeField, QString());
    p_.controls.focus(StationControl::BadgeField);
}

// Always limited to the station's own company, unlike the last printed sequence, which may span
// all of them.
void WeighingIdentification::showClassified() {
    p_.screen.showClassified(classifiedCarcasses(p_.ctx.db, p_.ctx.dia(), p_.ctx.empresa));
}

}  // namespace weighing
