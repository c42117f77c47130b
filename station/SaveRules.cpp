/*
 * Turns the descriptions shown on the screen into keys, checks them and writes them into the
 * record in hand. The entry point, fill, takes the keys first, then the missing-value checks, the
 * age rules, the link to a weighing, the columns of the half in hand, the chamber's capacity and
 * last the weighing's update. The steps share the carcass in hand, whose address the weighing link
 * may replace and the storage plan may clear before it is stored. A refusal throws out of the
 * whole sequence, so anomalies and links already written rely on the caller's rollback to
 * disappear.
 */
#include "station/SaveRules.h"

#include "session/SharedRoutines.h"
#include "station/AddressChecks.h"
#include "station/CarcassInHand.h"
#include "station/ClassificationRules.h"
#include "station/SilentStop.h"
#include "station/StationContext.h"
#include "station/StationDropDowns.h"
#include "station/StationMessages.h"
#include "station/WeighingLink.h"

namespace {

// Record columns compare as numbers, a null counting as 0.
qlonglong number(const QVariant& v) {
    return v.toLongLong();
}

}  // namespace

// Searches by the text the field shows, not by the row selected in its drop-down. A null condicao
// is passed on as an empty string, meaning no extra filter. Callers take a null result as a
// description that names no row.
QVariant SaveRules::idOf(const char* tabela, const char* coluna, StationControl campo,
                         const char* condicao) const {
    return p_.ctx.ids.id(p_.ctx.db, QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                         p_.controls.text(campo),
                         condicao ? QString::fromLatin1(condicao) : QString());
}

// The caller shows its message first, because the exception carries only a generic text. With
// releaseRecord the carcass is let go, for refusals the operator cannot cure by filling in a
// field; without it the carcass stays in hand to be corrected and saved again.
void SaveRules::stop(bool releaseRecord) {
    if (releaseRecord)
        p_.carcass.release();
    throw SilentStop();
}

void SaveRules::fill() {
    const StationParameters& parametros = p_.ctx.parametros;
    db::EditableRecord& registro = p_.carcass.registro;
    StationChoices& choices = p_.dropDowns.choices();
    const bool bandaB = p_.carcass.banda.isB();

    QVariant especie =
        idOf("ZELTA_PEC.ESPECIE_GADO", "ID_ESPECIE_GADO", StationControl::GenderText, "ATIVO = 1");
    const QVariant destino = idOf("ZELTA_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO",
                                  StationControl::DestinationText, nullptr);
    const QVariant tipoCarcaca = idOf("ZELTA_PEC.TIPIFICACAO_CARCACA", "ID_TIPIFICACAO_CARCACA",
                                      StationControl::TypificationText, "ATIVO = 1");
    QVariant qualidade;
    // With the automatic classification at 1 the quality on the screen is ignored: it comes from
    // the class recorded for the half in hand, so band B reads ID_CLASSIFICACAO_AUTO_B.
    if (parametros.utilizaClassAutoCarcaca != 1)
        qualidade = idOf("ZELTA_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA",
                         StationControl::QualityText, nullptr);
    else
        qualidade =
            BuscaCampo(p_.ctx.db, QStringLiteral("ZELTA_PEC.QUALIDADE_CARCACA"),
                       QStringLiteral("ID_QUALIDADE_CARCACA"), QStringLiteral("ID_CLASSIFICACAO"),
                       registro.value(bandaB ? QStringLiteral("ID_CLASSIFICACAO_AUTO_B")
                                             : QStringLiteral("ID_CLASSIFICACAO_AUTO")));
    // Kept in the carcass rather than in a local, since linkWeighing can replace it and
    // chamberCapacity reads it again.
    p_.carcass.endereco = idOf("ZELTA_MAT.ENDERECO_ALMOXARIFADO", "ID_ENDERECO_ALMOXARIFADO",
                               StationControl::AddressText, nullptr);
    // The age is chosen here only when the company says so; otherwise the record keeps its own,
    // and whatever the hidden age field still shows from an earlier carcass must not reach the
    // weighing or the nomenclature.
    const bool idadeNaEstacao = parametros.informarIdadeClassifFinal == 1;
    QVariant idade = idadeNaEstacao
                         ? idOf("ZELTA_PEC.IDADE", "ID_IDADE", StationControl::AgeText, nullptr)
                         : registro.value(QStringLiteral("ID_IDADE"));
    // Counted again in the transaction: another station may have taken the last position
    // since the check before it.
    if (!p_.carcass.endereco.isNull() && parametros.utilizaEndClassFinal == 1 &&
        !AddressChecks(p_.ctx, p_.messages).hasPosition(p_.carcass.endereco))
        stop(false);

    if (especie.isNull()) {
        // A species the screen cannot name falls back to the record's, with its first age.
        p_.dropDowns.openSpeciesForRecord(parametros.confirmarGeneroClasFinal);
        especie = choices.especies.key();
        // The age bands depend on the gender, so the list is reopened only after the species has
        // been settled, and the age read from the earlier list is replaced.
        if (idadeNaEstacao) {
            p_.dropDowns.reopenAges();
            choices.idades.first();
            p_.dropDowns.showRow(StationControl::AgeList);
            idade = choices.idades.key();
        }
    }
    if (especie.isNull()) {
        // No species of the lot fits the animal (a female in a lot of males, say): storing
        // none would wipe the record's species and the weighing's.
        p_.messages.show(QStringLiteral("Atenção! Gênero não localizado para este animal! "
                                        "Verifique o sexo do animal e os gêneros do lote. "),
                         12);
        stop(true);
    }

    const bool painelIdade = p_.controls.isVisible(StationControl::AgePanel);
    const bool campoEndereco = p_.controls.isVisible(StationControl::AddressText);
    // Destination, typification and quality are required in every save; age and address only while
    // their controls are visible, since the operator could not supply a hidden one. The carcass
    // stays in hand so that the gap can be filled.
    if (destino.isNull() || tipoCarcaca.isNull() || qualidade.isNull() ||
        (idade.isNull() && painelIdade) || (p_.carcass.endereco.isNull() && campoEndereco)) {
        p_.messages.show(QStringLiteral("Informe Todas as Classificações !"), 12);
        stop(false);
    }

    // Must be worked out before ID_IDADE is written below, or the two ages would always match. A
    // record without an age counts as 0, so choosing band 3 is a change, while 3 against a stored
    // 3 is not. With the panel hidden nothing counts as changed.
    const bool idadeMudou =
        painelIdade && number(idade) != number(registro.value(QStringLiteral("ID_IDADE")));
    // ageChanged reads the document's age through ID_DIA, so a record where that is null or 0
    // skips it.
    if (idadeMudou && number(registro.value(QStringLiteral("ID_DIA"))) != 0)
        ageChanged(idade);

    // Without an age there is nothing to hold against the gender (age panel hidden, no list).
    if (!idade.isNull() &&
        !station::ageAllowedForGender(p_.ctx.db, choices.especies.key(), idade)) {
        p_.messages.temporary(QStringLiteral("Idade não permitida para o Gênero Informado! "));
        stop(true);
    }
    chronology(idade, idadeMudou);

    // Comes before the columns are written because the link may bring its own address, which is
    // the one to be stored, and sets the ID_CARCACA_PESAGEM tested at the end.
    qlonglong classeCandidata = linkWeighing();

    registro.setValue(QStringLiteral("ID_ESPECIE"), especie);
    registro.setValue(QStringLiteral("ID_TIPIFICACAO_CARCACA"), tipoCarcaca);
    // Under the storage plan the record gets no address, not even one brought by the weighing
    // link. This has to follow linkWeighing, which would otherwise set it again.
    if (p_.ctx.utilizaPlanoArmazenagem == 1)
        p_.carcass.endereco = QVariant();
    // Each half has its own set of columns, so classifying one leaves the other's result as it
    // was. Anything that is not band B goes to the columns without the suffix.
    if (bandaB) {
        registro.setValue(QStringLiteral("CLASSIFICADO_BANDA_B"), 1);
        registro.setValue(QStringLiteral("USUARIO_CLASS_BANDA_B"), UsuarioAtual(p_.ctx.db));
        registro.setValue(QStringLiteral("DATA_CLASS_BANDA_B"), DataHoraServidor(p_.ctx.db));
        registro.setValue(QStringLiteral("ID_TIPIFICACAO_B"), destino);
        registro.setValue(QStringLiteral("ID_QUALIDADE_B"), qualidade);
        registro.setValue(QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"), p_.carcass.endereco);
    } else {
        registro.setValue(QStringLiteral("CLASSIFICADO"), 1);
        registro.setValue(QStringLiteral("USUARIO_CLASSIFICACAO"), QVariant());
        registro.setValue(QStringLiteral("ID_TIPIFICACAO"), destino);
        registro.setValue(QStringLiteral("ID_QUALIDADE"), qualidade);
        registro.setValue(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), p_.carcass.endereco);
    }
    registro.setValue(QStringLiteral("ULTIMO_PONTO_ATUALIZADO"), QStringLiteral("FIN"));
    registro.setValue(QStringLiteral("ULTIMA_BANDA_CLASSIFICADA"), p_.carcass.banda.text());
    // A null age gets this far only with the age panel hidden; skipping it preserves the age the
    // record already has.
    if (!idade.isNull())
        registro.setValue(QStringLiteral("ID_IDADE"), idade);
    chamberCapacity();

    // Read from the record again because linkWeighing may just have filled it. The update comes
    // last so that it receives the record with all its new values.
    if (number(registro.value(QStringLiteral("ID_CARCACA_PESAGEM"))) != 0)
        station::updateWeighing(p_.ctx.db, registro, p_.carcass.banda, p_.ctx.empresa, 0,
                                classeCandidata);
}

// Does nothing while the address field is hidden. If the carcass has no address, as under the
// storage plan, the totals are those of the row selected in the address list.
void SaveRules::chamberCapacity() {
    if (!p_.controls.isVisible(StationControl::AddressText))
        return;
    // The totals read again here, after the chamber's lock: the box on screen may be minutes old.
    StorageAddressing& addressing = p_.dropDowns.addressing();
    addressing.reopenTotalsFor(p_.carcass.endereco.isNull() ? p_.dropDowns.choices().enderecos.key()
                                                            : p_.carcass.endereco);
    // Totals that did not open refuse nothing. With them open, 1 place left lets the save go on
    // and 0 stops it.
    if (!addressing.totals().open || addressing.totals().restante > 0)
        return;
    p_.messages.show(QStringLiteral("Capacidade da Câmara Esgotada! "), 18);
    p_.dropDowns.reloadAddresses(p_.carcass.endereco);
    p_.controls.focus(StationControl::AddressText);
    stop(false);
}

// Handles the reason kMotivoDia for the new age. If the destination's rule does not disqualify for
// it, the record's disqualification reason is cleared, unless the carcass has anomalies of another
// reason that still justify it. If the rule does disqualify, an anomaly is inserted when the
// document's age falls outside the chosen band.
void SaveRules::ageChanged(const QVariant& idade) {
    db::Database& db = p_.ctx.db;
    db::EditableRecord& registro = p_.carcass.registro;
    const QVariant idRegistro = registro.value(QStringLiteral("ID_REGISTRO_ABATE"));
    const QString motivo = QString::fromLatin1(station::kMotivoDia);
    const auto regra =
        station::destinationRule(db, registro.value(QStringLiteral("ID_DESTINO_ABATE")), motivo);
    if (!regra || !regra->desclassifica) {
        if (!station::hasOtherAnomalies(db, idRegistro, motivo))
            registro.setValue(QStringLiteral("MOTIVO_DESCLASSIFICACAO"), QVariant());
        return;
    }
    p_.dropDowns.choices().idades.locate(idade);
    // The age is counted up to the server's date, so a wrong clock on the station does not alter
    // the result.
    const auto documento = station::documentAge(db, registro.value(QStringLiteral("ID_DIA")),
                                                DataHoraServidor(db).date());
    const auto faixa = station::ageBand(db, idade);
    const StationParameters& parametros = p_.ctx.parametros;
    // Both ages must be known: without a document age or a band there is nothing to compare and no
    // anomaly is written.
    if (documento && faixa &&
        station::ageOutOfRange(*documento, *faixa, parametros.utilizaToleranciaDesclIdade != 0,
                               parametros.toleranciaMes))
        station::insertAnomaly(db, idRegistro, QStringLiteral("NE"), motivo, QStringLiteral("FIN"),
                               p_.carcass.banda);
}

// Applies only when this station is the point that judges chronology, the record requires it and
// names a reason, and the operator changed the age. An unchanged age leaves earlier anomalies
// alone.
void SaveRules::chronology(const QVariant& idade, bool idadeMudou) {
    db::Database& db = p_.ctx.db;
    const db::EditableRecord& registro = p_.carcass.registro;
    const QString motivo = registro.value(QStringLiteral("MOTIVO_DESCLASS_CRONOLOGIA")).toString();
    if (p_.ctx.parametros.pontoDesclassCronologia != QLatin1String("FIN") ||
        number(registro.value(QStringLiteral("EXIGENCIA_CRONOLOGIA"))) != 1 || motivo.isEmpty() ||
        !idadeMudou)
        return;
    const auto faixa = station::ageBand(db, idade);
    // Only the band's final month is held against the record's minimum and maximum; its starting
    // month plays no part.
    if (!faixa ||
        !station::chronologyMissed(
            registro.value(QStringLiteral("MES_MININO_CRONOLOGIA")).toDouble(),
            registro.value(QStringLiteral("MES_MAXIMO_CRONOLOGIA")).toDouble(), faixa->mesesFim))
        return;
    const auto regra =
        station::destinationRule(db, registro.value(QStringLiteral("ID_DESTINO_ABATE")), motivo);
    if (regra && regra->desclassifica) {
        const QVariant idRegistro = registro.value(QStringLiteral("ID_REGISTRO_ABATE"));
        // Earlier anomalies of this reason are removed first, so that changing the age again does
        // not pile up duplicates.
        station::deleteAnomalies(db, idRegistro, motivo);
        station::insertAnomaly(db, idRegistro, QStringLiteral("NE"), motivo, QStringLiteral("FIN"),
                               p_.carcass.banda);
    }
}

// Gathers the record's and the station's data for the link and applies what comes back. A refusal
// releases the carcass and stops the save. Without a weighing it returns 0 as the candidate class
// and leaves the record's weighing and the address untouched.
qlonglong SaveRules::linkWeighing() {
    db::EditableRecord& registro = p_.carcass.registro;
    station::WeighingLinkInput vinculo;
    vinculo.lote = registro.value(QStringLiteral("ID_LOTE_ABATE"));
    vinculo.pesagemDoRegistro = registro.value(QStringLiteral("ID_CARCACA_PESAGEM"));
    vinculo.banda = p_.carcass.banda;
    vinculo.empresa = p_.ctx.empresa;
    vinculo.estacao = p_.ctx.estacao;
    vinculo.utilizaEndClassFinal = p_.ctx.parametros.utilizaEndClassFinal;
    vinculo.modoClassificacaoFinal = p_.ctx.parametros.modoClassificacaoFinal;
    const station::WeighingLinkResult pesagem = station::linkAndClaimWeighing(
        p_.ctx.db, vinculo, registro.value(QStringLiteral("ID_REGISTRO_ABATE")));
    if (!pesagem.refusal.isEmpty()) {
        p_.messages.temporary(pesagem.refusal);
        stop(true);
    }
    if (pesagem.idCarcacaPesagem.isNull())
        return 0;
    registro.setValue(QStringLiteral("ID_CARCACA_PESAGEM"), pesagem.idCarcacaPesagem);
    // The address is optional in the result: when present it overrides the one typed on the
    // screen, otherwise the typed one stands.
    if (pesagem.endereco)
        p_.carcass.endereco = *pesagem.endereco;
    return pesagem.classeCandidata;
}
