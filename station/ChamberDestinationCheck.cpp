/*
 * Judges a half just stored at a chamber address against the destinations found there, and turns a
 * mismatch into a question plus the data for the downgrade reasons. CarcassSave calls question()
 * inside its transaction, rolls back when it must ask, calls ask() with no transaction open, then
 * runs question() again in the next attempt. Only an equal question lets reasonRequest() supply
 * the entries to write.
 */
#include "station/ChamberDestinationCheck.h"

#include "station/AddressQueries.h"
#include "station/StationContext.h"
#include "station/StationMessages.h"
#include "station/StationView.h"

std::optional<ChamberQuestion> ChamberDestinationCheck::question(const QVariant& id,
                                                                 const QVariant& endereco,
                                                                 station::Band banda) {
    db::Database& db = ctx_.db;
    const QDate dia = ctx_.dia();
    const station::AddressChamber camara = station::chamberOfAddress(db, endereco, dia);
    // A closed chamber only warns: the check goes on, and during a save the message is held until
    // the transaction has ended.
    if (camara.heldClosed)
        messages_.show(QStringLiteral("Atenção! Câmara não esta liberada no Sistema"), 12);

    const station::AddressGrade endereco_ = station::addressGrade(db, endereco, dia, id, banda);
    station::DestinationGrade menor = endereco_.melhor;
    station::DestinationGrade rebaixada =
        station::downgradedDestination(db, camara.idCamara, dia, banda);
    // The half's own final destination, as the database gave it when the record was stored.
    const station::DestinationGrade propria = station::ownDestination(db, id, banda);
    // Priority 0 means no downgraded destination was found, so the half's own priority and
    // description stand in while the sigla stays as read.
    if (rebaixada.prioridade == 0)
        rebaixada = {propria.prioridade, propria.descricao, rebaixada.sigla};
    QString sigla = menor.sigla;
    if (menor.prioridade == 0) {
        menor = propria;
        sigla = propria.sigla;
    }
    // With at most one half counted at the address there is nothing to clash with, so no question
    // arises whatever the priorities.
    if (endereco_.halves <= 1)
        return std::nullopt;

    QString pergunta;
    double prioridade = rebaixada.prioridade;
    // With menor 2 and rebaixada 3 the whole chamber would be downgraded, and the reasons get
    // priority 3 - 1 = 2. With menor 3, rebaixada 3 and propria 2 only this half is, and the
    // priority comes from menor, again 2.
    if (menor.prioridade < rebaixada.prioridade) {
        pergunta = QStringLiteral(
                       "Produto não atende requisitos do destino definido para esta "
                       "câmara ( ") +
                   menor.descricao +
                   QStringLiteral(
                       "  ). \rTodos os produtos endereçados nesta "
                       "câmara serão desclassificados ( ") +
                   rebaixada.descricao + QStringLiteral(" ),\r deseja continuar?");
    } else if (propria.prioridade < menor.prioridade) {
        pergunta = QStringLiteral("Produto habilitado para ") + propria.descricao +
                   QStringLiteral(
                       ", não atende requisitos do destino para esta câmara \rEste "
                       "produto será desclassificado ( ") +
                   rebaixada.descricao + QStringLiteral(" ),  deseja continuar?");
        prioridade = menor.prioridade;
        sigla = propria.sigla;
    }
    if (pergunta.isEmpty())
        return std::nullopt;
    return ChamberQuestion{pergunta, {prioridade - 1, sigla, endereco_.melhor.sigla}};
}

// Declining and confirming no reason both return an empty list, which the save takes as the end of
// its attempts.
QStringList ChamberDestinationCheck::ask(const ChamberQuestion& question) {
    QStringList motivos;
    if (messages_.ask(question.pergunta))
        motivos = askReasons_(question.reasons);
    if (motivos.isEmpty())
        controls_.focus(StationControl::AddressList);
    return motivos;
}

ReasonRequest ChamberDestinationCheck::reasonRequest(const DowngradeReasons& reasons,
                                                     const QVariant& registro,
                                                     const QVariant& endereco,
                                                     station::Band banda) const {
    // The values are given by position, so their order must follow the fields of ReasonRequest.
    return {
        reasons.prioridade,          reasons.siglaDestino, ctx_.dia(), endereco, registro, banda,
        reasons.siglaMenorPrioridade};
}
