// What the save writes into the record, from what the operator sees on the screen, and the
// traceability rules that may disqualify the carcass on the way. Every refusal has shown its
// message when it raises SilentStop; the save then rolls back.

#include "session/SharedRoutines.h"
#include "station/ClassificationRules.h"
#include "station/FinalClassificationStation.h"
#include "station/SilentStop.h"
#include "station/WeighingLink.h"

namespace {

// Record columns compare as numbers, a null counting as 0.
qlonglong number(const QVariant& v) {
    return v.toLongLong();
}

}  // namespace

QVariant FinalClassificationStation::idPelaDescricao(const char* tabela, const char* coluna,
                                                     StationControl campo, const char* condicao) {
    return BuscaCampo(db_, QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                      QStringLiteral("DESCRICAO"), view_.text(campo),
                      condicao ? QString::fromLatin1(condicao) : QString());
}

void FinalClassificationStation::fecharRegistro() {
    registroCarregado_ = false;
    emEdicao_ = false;
}

void FinalClassificationStation::antesDeGravar() {
    const bool bandaB = vBanda == QLatin1String("B");
    const QVariant idRegistro = registro_.value(QStringLiteral("ID_REGISTRO_ABATE"));

    QVariant especie = idPelaDescricao("ZELTA_PEC.ESPECIE_GADO", "ID_ESPECIE_GADO",
                                       StationControl::GenderText, "ATIVO = 1");
    const QVariant destino = idPelaDescricao("ZELTA_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO",
                                             StationControl::DestinationText, nullptr);
    const QVariant tipoCarcaca =
        idPelaDescricao("ZELTA_PEC.TIPIFICACAO_CARCACA", "ID_TIPIFICACAO_CARCACA",
                        StationControl::TypificationText, "ATIVO = 1");
    QVariant qualidade;
    if (parametros.utilizaClassAutoCarcaca != 1)
        qualidade = idPelaDescricao("ZELTA_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA",
                                    StationControl::QualityText, nullptr);
    else
        qualidade =
            BuscaCampo(db_, QStringLiteral("ZELTA_PEC.QUALIDADE_CARCACA"),
                       QStringLiteral("ID_QUALIDADE_CARCACA"), QStringLiteral("ID_CLASSIFICACAO"),
                       registro_.value(bandaB ? QStringLiteral("ID_CLASSIFICACAO_AUTO_B")
                                              : QStringLiteral("ID_CLASSIFICACAO_AUTO")));
    vEndereco = idPelaDescricao("ZELTA_MAT.ENDERECO_ALMOXARIFADO", "ID_ENDERECO_ALMOXARIFADO",
                                StationControl::AddressText, nullptr);
    // The age is chosen here only when the company says so; otherwise the record keeps its own,
    // and whatever the hidden age field still shows from an earlier carcass must not reach the
    // weighing or the nomenclature.
    const bool idadeNaEstacao = parametros.informarIdadeClassifFinal == 1;
    QVariant idade = idadeNaEstacao ? idPelaDescricao("ZELTA_PEC.IDADE", "ID_IDADE",
                                                      StationControl::AgeText, nullptr)
                                    : registro_.value(QStringLiteral("ID_IDADE"));
    // The address's free positions are checked here once the station addresses chambers.

    if (especie.isNull()) {
        // A species the screen cannot name falls back to the record's, with its first age.
        openSpeciesForRecord(parametros.confirmarGeneroClasFinal);
        especie = especies.key();
        if (idadeNaEstacao) {
            reopenAges();
            idades.first();
            showListRow(StationControl::AgeList);
            idade = idades.key();
        }
    }
    if (especie.isNull()) {
        // No species of the lot fits the animal (a female in a lot of males, say): storing
        // none would wipe the record's species and the weighing's.
        MostraMensagem(QStringLiteral("Atenção! Gênero não localizado para este animal! "
                                      "Verifique o sexo do animal e os gêneros do lote. "),
                       12);
        fecharRegistro();
        throw SilentStop();
    }

    const bool painelIdade = view_.isVisible(StationControl::AgePanel);
    const bool campoEndereco = view_.isVisible(StationControl::AddressText);
    if (destino.isNull() || tipoCarcaca.isNull() || qualidade.isNull() ||
        (idade.isNull() && painelIdade) || (vEndereco.isNull() && campoEndereco)) {
        MostraMensagem(QStringLiteral("Informe Todas as Classificações !"), 12);
        throw SilentStop();
    }

    const bool idadeMudou =
        painelIdade && number(idade) != number(registro_.value(QStringLiteral("ID_IDADE")));
    const QVariant destinoAbate = registro_.value(QStringLiteral("ID_DESTINO_ABATE"));
    if (idadeMudou && number(registro_.value(QStringLiteral("ID_DIA"))) != 0) {
        const QString motivo = QString::fromLatin1(station::kMotivoDia);
        const auto regra = station::destinationRule(db_, destinoAbate, motivo);
        if (!regra || !regra->desclassifica) {
            if (!station::hasOtherAnomalies(db_, idRegistro, motivo))
                registro_.setValue(QStringLiteral("MOTIVO_DESCLASSIFICACAO"), QVariant());
        } else {
            idades.locate(idade);
            const auto documento = station::documentAge(
                db_, registro_.value(QStringLiteral("ID_DIA")), DataHoraServidor(db_).date());
            const auto faixa = station::ageBand(db_, idade);
            if (documento && faixa &&
                station::ageOutOfRange(*documento, *faixa,
                                       parametros.utilizaToleranciaDesclIdade != 0,
                                       parametros.toleranciaMes))
                station::insertAnomaly(db_, idRegistro, QStringLiteral("NE"), motivo,
                                       QStringLiteral("FIN"), vBanda);
        }
    }

    // Without an age there is nothing to hold against the gender (age panel hidden, no list).
    if (!idade.isNull() && !station::ageAllowedForGender(db_, especies.key(), idade)) {
        mensagemTemporaria(QStringLiteral("Idade não permitida para o Gênero Informado! "));
        fecharRegistro();
        throw SilentStop();
    }

    const QString motivoCronologia =
        registro_.value(QStringLiteral("MOTIVO_DESCLASS_CRONOLOGIA")).toString();
    if (parametros.pontoDesclassCronologia == QLatin1String("FIN") &&
        number(registro_.value(QStringLiteral("EXIGENCIA_CRONOLOGIA"))) == 1 &&
        !motivoCronologia.isEmpty() && idadeMudou) {
        const auto faixa = station::ageBand(db_, idade);
        if (faixa && station::chronologyMissed(
                         registro_.value(QStringLiteral("MES_MININO_CRONOLOGIA")).toDouble(),
                         registro_.value(QStringLiteral("MES_MAXIMO_CRONOLOGIA")).toDouble(),
                         faixa->mesesFim)) {
            const auto regra = station::destinationRule(db_, destinoAbate, motivoCronologia);
            if (regra && regra->desclassifica) {
                station::deleteAnomalies(db_, idRegistro, motivoCronologia);
                station::insertAnomaly(db_, idRegistro, QStringLiteral("NE"), motivoCronologia,
                                       QStringLiteral("FIN"), vBanda);
            }
        }
    }

    station::WeighingLinkInput vinculo;
    vinculo.lote = registro_.value(QStringLiteral("ID_LOTE_ABATE"));
    vinculo.pesagemDoRegistro = registro_.value(QStringLiteral("ID_CARCACA_PESAGEM"));
    vinculo.banda = vBanda;
    vinculo.empresa = v_DEFAULT_COMPANY;
    vinculo.estacao = NomeEstacao();
    vinculo.utilizaEndClassFinal = parametros.utilizaEndClassFinal;
    vinculo.modoClassificacaoFinal = parametros.modoClassificacaoFinal;
    const station::WeighingLinkResult pesagem = station::linkWeighing(db_, vinculo);
    if (!pesagem.refusal.isEmpty()) {
        mensagemTemporaria(pesagem.refusal);
        fecharRegistro();
        throw SilentStop();
    }
    qlonglong classeCandidata = 0;
    if (!pesagem.idCarcacaPesagem.isNull() &&
        !station::claimWeighing(db_, pesagem.idCarcacaPesagem, idRegistro)) {
        mensagemTemporaria(
            QStringLiteral("Atenção! A pesagem desta carcaça acaba de ser "
                           "vinculada por outra estação. Leia o crachá novamente. "));
        fecharRegistro();
        throw SilentStop();
    }
    if (!pesagem.idCarcacaPesagem.isNull()) {
        registro_.setValue(QStringLiteral("ID_CARCACA_PESAGEM"), pesagem.idCarcacaPesagem);
        classeCandidata = pesagem.classeCandidata;
        if (pesagem.endereco)
            vEndereco = *pesagem.endereco;
    }

    registro_.setValue(QStringLiteral("ID_ESPECIE"), especie);
    registro_.setValue(QStringLiteral("ID_TIPIFICACAO_CARCACA"), tipoCarcaca);
    if (utilizaPlanoArmazenagem == 1)
        vEndereco = QVariant();
    if (bandaB) {
        registro_.setValue(QStringLiteral("CLASSIFICADO_BANDA_B"), 1);
        registro_.setValue(QStringLiteral("USUARIO_CLASS_BANDA_B"), UsuarioAtual(db_));
        registro_.setValue(QStringLiteral("DATA_CLASS_BANDA_B"), DataHoraServidor(db_));
        registro_.setValue(QStringLiteral("ID_TIPIFICACAO_B"), destino);
        registro_.setValue(QStringLiteral("ID_QUALIDADE_B"), qualidade);
        registro_.setValue(QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"), vEndereco);
    } else {
        registro_.setValue(QStringLiteral("CLASSIFICADO"), 1);
        registro_.setValue(QStringLiteral("USUARIO_CLASSIFICACAO"), QVariant());
        registro_.setValue(QStringLiteral("ID_TIPIFICACAO"), destino);
        registro_.setValue(QStringLiteral("ID_QUALIDADE"), qualidade);
        registro_.setValue(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), vEndereco);
    }
    registro_.setValue(QStringLiteral("ULTIMO_PONTO_ATUALIZADO"), QStringLiteral("FIN"));
    registro_.setValue(QStringLiteral("ULTIMA_BANDA_CLASSIFICADA"), vBanda);
    if (!idade.isNull())
        registro_.setValue(QStringLiteral("ID_IDADE"), idade);
    // The chamber's remaining capacity is checked here once the station addresses chambers.

    if (number(registro_.value(QStringLiteral("ID_CARCACA_PESAGEM"))) != 0)
        station::updateWeighing(db_, registro_, vBanda, v_DEFAULT_COMPANY, 0, classeCandidata);
}
