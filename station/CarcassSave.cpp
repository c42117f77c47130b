#include "station/CarcassSave.h"

#include "db/DbError.h"
#include "session/SharedRoutines.h"
#include "station/AddressChecks.h"
#include "station/AddressQueries.h"
#include "station/AuditLog.h"
#include "station/BadgeText.h"
#include "station/BandOrder.h"
#include "station/CarcassInHand.h"
#include "station/ChamberDestinationCheck.h"
#include "station/CommandCapture.h"
#include "station/ConnectionWatch.h"
#include "station/SaveRules.h"
#include "station/SilentStop.h"
#include "station/StationContext.h"
#include "station/StationDropDowns.h"
#include "station/StationIdentification.h"
#include "station/StationLabels.h"
#include "station/StationMessages.h"
#include "station/StationQueries.h"
#include "station/StationRefresh.h"

namespace {

const QString kNaoEncontrado = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");

// The half does not fit its chamber and the operator has not answered this question yet (or the
// premise of the answer changed): the attempt rolls back, the question is asked, the save tries
// again. porque: what to tell the operator before asking again, empty the first time.
struct ChamberQuestionPending {
    ChamberQuestion pergunta;
    QString porque;
};

// The chamber questions a save asks again before it gives up: each needs a change made
// elsewhere while the operator answered.
constexpr int kChamberRounds = 5;

}  // namespace

void CarcassSave::audit(const QString& texto) {
    const db::EditableRecord& r = p_.carcass.registro;
    GravaLogAuditoria(p_.ctx.db, p_.ctx.auditoria, texto,
                      r.value(QStringLiteral("ID_LOTE_ABATE")).toString(),
                      r.value(QStringLiteral("ID_REGISTRO_ABATE")).toString());
}

SaveResult CarcassSave::run() {
    if (const std::optional<SaveResult> stop = refusal())
        return *stop;
    const bool stored = store();
    // A stored carcass whose labels have no layout stays on screen, its message showing.
    const bool clears = !stored || afterCommit();
    if (clears)
        clearScreen();
    // The classification is committed and labelled whatever stopped the service's send; the
    // operator still hears of it, as the error it was, once the carcass is done with.
    if (!reportFailure_.isEmpty())
        p_.messages.error(reportFailure_);
    if (!stored)
        return SaveResult::RolledBack;
    return SaveResult::Stored;
}

std::optional<SaveResult> CarcassSave::refusal() {
    CarcassInHand& carcass = p_.carcass;
    StationIdentification& identification = p_.identification;
    const StationContext& ctx = p_.ctx;
    const QString texto = p_.controls.text(StationControl::BadgeField).trimmed();
    if (texto.isEmpty() &&
        !(carcass.carregado && carcass.registro.value(QStringLiteral("CLASSIFICADO")).toInt() == 0))
        return SaveResult::Nothing;
    const bool inteiro = station::wholeTextIsBadge(ctx.metodo());
    const station::LabelBadge etiqueta = station::readLabelBadge(texto);
    carcass.banda = inteiro ? station::Band(station::Band::Both) : etiqueta.banda;
    if (!ctx.parametros.found) {
        audit(texto);
        p_.messages.show(ctx.semParametros(), 12);
        identification.refuseRead();
        return SaveResult::Refused;
    }
    const bool porBanda = ctx.parametros.utilizaDesclassificacaoBanda == 1;
    if (porBanda == carcass.banda.isBoth()) {
        audit(texto);
        p_.messages.show(porBanda ? QStringLiteral("É necessário que a ultima posição(13) do "
                                                   "código de barras seja A ou B da banda! ")
                                  : QStringLiteral("Código de Barras Inválido!"),
                         12);
        p_.controls.focus(StationControl::BadgeField);
        return SaveResult::Refused;
    }
    if (!carcass.emEdicao) {
        // The whole text is the key when the badge is the whole text; else its first four
        // characters, as identification reads it.
        const bool found = identification.load(inteiro ? texto : etiqueta.key);
        if (!identification.afterLookup()) {
            identification.refuseRead();
            return SaveResult::Refused;
        }
        if (!found) {
            identification.refuseRead();
            p_.messages.temporary(kNaoEncontrado);
            return SaveResult::Refused;
        }
        carcass.emEdicao = true;
    }
    audit(texto);
    QString dataTexto;
    if (inteiro) {
        carcass.cracha = texto;
        dataTexto = p_.controls.text(StationControl::SlaughterDate);
    } else {
        carcass.cracha = etiqueta.key;
        dataTexto = etiqueta.dateText;
    }
    const QDate data = QDate::fromString(dataTexto, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
        identification.refuseRead();
        p_.messages.show(QStringLiteral("Data inválida"), 18);
        return SaveResult::Refused;
    }
    if (data != ctx.dia()) {
        identification.refuseRead();
        p_.messages.temporary(QStringLiteral("Data Etiqueta Inválida :") + dataTexto);
        return SaveResult::Refused;
    }
    const bool bandaB = carcass.banda.isB();
    if (ctx.parametros.utilizaClassAutoCarcaca == 1) {
        const QString coluna = bandaB ? QStringLiteral("ID_CLASSIFICACAO_AUTO_B")
                                      : QStringLiteral("ID_CLASSIFICACAO_AUTO");
        if (carcass.registro.value(coluna).toLongLong() == 0) {
            p_.messages.show(
                bandaB ? QStringLiteral("Classificação automática da banda B não informada !")
                       : QStringLiteral("Classificação automática da banda A não informada !"),
                15);
            return SaveResult::Refused;
        }
    }
    if (ctx.terminalDif)
        carcass.registro.setValue(bandaB ? QStringLiteral("CLASSIFICADO_DIF_BANDA_B")
                                         : QStringLiteral("CLASSIFICADO_DIF"),
                                  1);
    else
        carcass.registro.setValue(QStringLiteral("CLASSIFICADO_DIF"), 0);
    if (!addressPasses())
        return SaveResult::Refused;
    if (p_.dropDowns.genderHere() && ctx.confirmaGenero() && !speciesMayChange())
        return SaveResult::Refused;
    return std::nullopt;
}

bool CarcassSave::addressPasses() {
    CarcassInHand& carcass = p_.carcass;
    carcass.endereco = p_.ctx.ids.id(p_.ctx.db, QStringLiteral("ZELTA_MAT.ENDERECO_ALMOXARIFADO"),
                                     QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
                                     p_.controls.text(StationControl::AddressText));
    if (carcass.endereco.isNull())
        return true;
    AddressChecks checks(p_.ctx, p_.messages);
    bool passa = checks.notBlocked(carcass.endereco);
    if (passa && p_.dropDowns.choices().especies.current() >= 0) {
        const QVariant especie = p_.ctx.ids.id(
            p_.ctx.db, QStringLiteral("ZELTA_PEC.ESPECIE_GADO"), QStringLiteral("ID_ESPECIE_GADO"),
            p_.controls.text(StationControl::GenderText), QStringLiteral("ATIVO = 1"));
        if (!especie.isNull())
            passa = (p_.ctx.parametros.utilizaEndClassFinal != 1 ||
                     checks.hasPosition(carcass.endereco)) &&
                    checks.productFits(carcass.endereco, especie);
    }
    // The carcass stays in hand; the next thing the operator does is choose another address.
    if (!passa)
        p_.dropDowns.chooseAddress();
    return passa;
}

bool CarcassSave::store() {
    especieAntes_ = p_.carcass.registro.value(QStringLiteral("ID_ESPECIE"));
    pesagemAntes_ = p_.carcass.registro.value(QStringLiteral("ID_CARCACA_PESAGEM"));
    chamberAnswer_.reset();
    // The record as read: an attempt that applied it and rolled back leaves it believing the
    // database holds what it wrote.
    const db::EditableRecord comoLido = p_.carcass.registro;
    for (int round = 1;; ++round) {
        std::optional<ChamberQuestion> pergunta;
        QString porque;
        std::vector<HeldMessage> mensagens;
        bool gravou = false;
        {
            // Whatever the save tells the operator waits until its transaction has ended: a
            // message box open on a running transaction would hold the record's and the
            // weighing's locks, and every other station touching them, until the operator
            // answers it.
            const MessageHold retencao = p_.messages.holdInto(mensagens);
            gravou = attempt(pergunta, porque);
        }
        if (!gravou)
            p_.carcass.registro.cancel();
        if (pergunta && round <= kChamberRounds) {
            if (!porque.isEmpty())
                p_.messages.show(porque, 12);
            QStringList motivos = p_.chamberCheck.ask(*pergunta);
            if (!motivos.isEmpty()) {
                // The next attempt starts from the record as read, and says again what this
                // one had to say.
                p_.carcass.registro = comoLido;
                chamberAnswer_ = ChamberAnswer{*pergunta, std::move(motivos)};
                continue;
            }
            // Declined, or no reason given: the question was the message.
        }
        p_.carcass.emEdicao = false;
        p_.messages.showHeld(mensagens);
        return gravou;
    }
}

bool CarcassSave::attempt(std::optional<ChamberQuestion>& pergunta, QString& porque) {
    transaction_.emplace(p_.ctx.db);
    try {
        // Saves into one chamber queue here, so the places each counts stay its own until it
        // ends.
        if (addressedHere())
            station::lockChamberOf(p_.ctx.db, p_.carcass.endereco);
        checkBandOrder();
        writeRecord();
        saved_ = saved();
        p_.traceability.inTransaction(p_.ctx.db, *saved_);
        transaction_->commit();
        transaction_.reset();
        return true;
    } catch (const ChamberQuestionPending& e) {
        pergunta = e.pergunta;
        porque = e.porque;
    } catch (const RecordRefused& e) {
        p_.messages.temporary(e.message(), 10);
    } catch (const AppError& e) {
        if (dynamic_cast<const db::DbError*>(&e))
            p_.connection.suspect();
        p_.messages.show(e.message(), 12);
    } catch (const std::exception& e) {
        // Not one of ours, but the save must still end: rolled back and told.
        p_.messages.show(QString::fromUtf8(e.what()), 12);
    }
    // Not committed: rolled back here, before anything is shown or asked.
    transaction_.reset();
    return false;
}

bool CarcassSave::afterCommit() {
    report();
    // The labels first, then the lists.
    const auto impressao =
        p_.labels ? p_.labels->printAfterSave(false, p_.carcass.cracha, p_.carcass.banda)
                  : StationLabels::AfterSave::NotPrinted;
    refreshAfterSave();
    if (impressao == StationLabels::AfterSave::LayoutRefused)
        return false;
    if (impressao == StationLabels::AfterSave::Sent &&
        p_.controls.isVisible(StationControl::OccurrencePanel))
        p_.carcass.ocorrencias.clear();
    return true;
}

void CarcassSave::refreshAfterSave() {
    const bool enderecado = p_.controls.isVisible(StationControl::AddressText);
    try {
        if (enderecado) {
            // The list stays on the address just used.
            ReferenceList& enderecos = p_.dropDowns.choices().enderecos;
            if (!p_.carcass.endereco.isNull())
                enderecos.locate(p_.carcass.endereco);
            p_.dropDowns.showRow(StationControl::AddressList);
        }
        listsAfterSave();
    } catch (const db::DbError&) {
        // The carcass is stored and its labels are out: the list timer refreshes the lists
        // again in a few seconds (reconnecting first if the server went away).
        p_.connection.suspect();
    }
    if (enderecado)
        refreshTotals();
}

void CarcassSave::listsAfterSave() {
    const QVariant registro = p_.carcass.registro.value(QStringLiteral("ID_REGISTRO_ABATE"));
    const std::optional<station::RecordGroup> grupo =
        station::recordGroup(p_.ctx.db, registro, especieAntes_);
    if (!grupo) {
        // Removed by another station since the commit: the day read again tells.
        p_.refresh.refreshLists();
        return;
    }
    station::StoredRecord stored;
    stored.registro = registro.toLongLong();
    stored.lote = grupo->lote;
    stored.sequencia = grupo->sequencia;
    stored.especieAntes = grupo->especieAntes;
    stored.especieDepois = grupo->especie;
    stored.pesadoAntes = pesagemAntes_.toLongLong() != 0;
    stored.pesadoDepois = grupo->pesado;
    stored.recentes =
        station::recentRowsOf(p_.ctx.db, registro, p_.ctx.empresa, p_.ctx.terminalDif);
    p_.refresh.afterSave(stored);
}

station::SavedClassification CarcassSave::saved() const {
    const db::EditableRecord& r = p_.carcass.registro;
    return {r.value(QStringLiteral("ID_LOTE_ABATE")), r.value(QStringLiteral("ID_REGISTRO_ABATE")),
            p_.carcass.banda, p_.ctx.terminalDif};
}

void CarcassSave::report() {
    try {
        p_.traceability.afterCommit(*saved_);
    } catch (const AppError& e) {
        // An operation without a registered address, or the database failing the rows or the
        // credentials: nothing was sent, which the operator must hear of, but the
        // classification is stored and its labels are due.
        if (dynamic_cast<const db::DbError*>(&e))
            p_.connection.suspect();
        reportFailure_ = e.message();
    } catch (const std::exception& e) {
        reportFailure_ = QString::fromUtf8(e.what());
    }
}

void CarcassSave::refreshTotals() {
    try {
        if (p_.controls.text(StationControl::AddressText).isEmpty())
            p_.dropDowns.addressing().closeTotals();
        else
            p_.dropDowns.addressing().reopenTotals();
    } catch (const db::DbError&) {
        // As for the lists: the labels come first, the timer shows the totals again.
        p_.connection.suspect();
    }
}

void CarcassSave::clearScreen() {
    p_.dropDowns.hideAll();
    p_.controls.setText(StationControl::BadgeField, QString());
    p_.controls.setChecked(StationControl::ManualBox, false);
    p_.identification.modeSwitch(StationControl::ManualBox);
    p_.controls.focus(StationControl::BadgeField);
    p_.messages.playOk();
}

void CarcassSave::writeRecord() {
    SaveRules(p_).fill();
    p_.capture.clear();
    try {
        // The row is found by its key alone: no row means another station removed it since it
        // was read, and storing the rest without it would leave the save half done.
        if (p_.carcass.registro.hasChanges() && p_.carcass.registro.apply(p_.ctx.db) == 0)
            throw AppError(
                QStringLiteral("O registro deste crachá foi excluído por outra "
                               "estação. Leia o crachá novamente."));
    } catch (const db::DbError& e) {
        // The record and the rows written for it (anomalies, the weighing's classification)
        // stand or fall together: a refused record rolls the whole save back, or the next
        // carcass would claim a weighing already holding this one's values.
        throw RecordRefused(e.message());
    }
    // Before the occurrences, which leave the pending list as they are written: an attempt
    // rolled back for the chamber's question keeps them for the next.
    if (p_.ctx.parametros.validaDestinoCamara == 1 &&
        p_.controls.isVisible(StationControl::AddressList) && !p_.carcass.endereco.isNull())
        chamberQuestion();
    writeOccurrences();
}

void CarcassSave::chamberQuestion() {
    const QVariant registro = p_.carcass.registro.value(QStringLiteral("ID_REGISTRO_ABATE"));
    const std::optional<ChamberQuestion> pergunta =
        p_.chamberCheck.question(registro, p_.carcass.endereco, p_.carcass.banda);
    if (!pergunta)
        return;
    if (!chamberAnswer_)
        throw ChamberQuestionPending{*pergunta, {}};
    if (!(chamberAnswer_->pergunta == *pergunta))
        throw ChamberQuestionPending{
            *pergunta, QStringLiteral("Atenção! A situação da câmara mudou enquanto a pergunta "
                                      "estava aberta. Responda novamente.")};
    const ReasonRequest pedido = p_.chamberCheck.reasonRequest(
        pergunta->reasons, registro, p_.carcass.endereco, p_.carcass.banda);
    if (reasonEntries(p_.ctx.db, pedido, chamberAnswer_->motivos, true) == 0)
        throw ChamberQuestionPending{
            *pergunta, QStringLiteral("Atenção! Os motivos informados não rebaixam mais esta "
                                      "câmara (um deles pode ter sido desativado). Responda "
                                      "novamente.")};
}

bool CarcassSave::addressedHere() const {
    return !p_.carcass.endereco.isNull() && p_.ctx.parametros.utilizaEndClassFinal == 1 &&
           p_.controls.isVisible(StationControl::AddressText);
}

void CarcassSave::writeOccurrences() {
    if (!p_.controls.isVisible(StationControl::OccurrencePanel))
        return;
    CarcassInHand& carcass = p_.carcass;
    const QVariant registro = carcass.registro.value(QStringLiteral("ID_REGISTRO_ABATE"));
    while (carcass.ocorrencias.size() > 0) {
        const PendingOccurrence o = carcass.ocorrencias.rows().first();
        // Written or not, it leaves the pending list: a failure rolls the whole save back.
        carcass.ocorrencias.removeFirst();
        station::insertRecordOccurrence(p_.ctx.db, registro, o.idOcorrenciaQualidade,
                                        (carcass.banda.isBoth() ? o.banda : carcass.banda).text());
    }
    p_.lists.showOccurrences(carcass.ocorrencias);
}

bool CarcassSave::speciesMayChange() {
    const auto metade = station::classifiedHalf(
        p_.ctx.db, p_.carcass.registro.value(QStringLiteral("ID_REGISTRO_ABATE")));
    if (metade && metade->especie != p_.dropDowns.choices().especies.key().toLongLong()) {
        p_.messages.temporary(QStringLiteral("Atenção a espécie não pode ser alterada porque a ") +
                                  metade->banda + QStringLiteral(" já foi classificada."),
                              12);
        return false;
    }
    return true;
}

void CarcassSave::checkBandOrder() {
    const StationContext& ctx = p_.ctx;
    if (ctx.parametros.utilizaDesclassificacaoBanda != 1 ||
        ctx.parametros.validaClassifFinalBanda != 1)
        return;
    // The half classified last, weighed or not: on a line whose scale comes before this
    // station the unweighed list only holds what passed while the scale was stopped, and
    // holding a new half against those would refuse every correct read. One row is read here;
    // the list on screen is refreshed after the commit, not while the save holds its locks.
    const std::optional<RecentCarcass> ultima =
        station::lastHalfInOrder(ctx.db, ctx.empresa, ctx.dia(), ctx.terminalDif);
    const QString recusa = station::bandOrderRefusal(
        ultima, p_.carcass.registro.value(QStringLiteral("SEQUENCIA_ABATE")).toInt(),
        p_.carcass.banda);
    if (recusa.isEmpty())
        return;
    // Refused: the list shows the half the operator must read.
    p_.refresh.reloadRecent();
    throw AppError(recusa);
}
