// The station's save: from the badge in the field to the classification stored in one
// transaction, then the labels. The rules that fill the record are in StationRules.cpp.

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "host/session/SharedRoutines.h"
#include "station/logic/AuditLog.h"
#include "station/logic/BadgeText.h"
#include "station/logic/BandOrder.h"
#include "station/logic/FinalClassificationStation.h"
#include "station/logic/MessageHold.h"
#include "station/logic/SilentStop.h"

namespace {

const QString kNaoEncontrado = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");

}  // namespace

void FinalClassificationStation::auditar(const QString& texto) {
    GravaLogAuditoria(db_, texto, registro_.value(QStringLiteral("ID_LOTE_ABATE")).toString(),
                      registro_.value(QStringLiteral("ID_REGISTRO_ABATE")).toString());
}

void FinalClassificationStation::B_GravaClick() {
    try {
        verificarConexao();
        gravar();
    } catch (const db::DbError& e) {
        // The database failed outside the transaction's own handling (a dropped connection):
        // nothing is half stored; the operator is told and the next badge reconnects.
        suspeitarDaConexao();
        registro_.cancel();
        emEdicao_ = false;
        view_.showError(e.message());
    }
}

void FinalClassificationStation::gravar() {
    vErro = false;
    const QString texto = view_.text(StationControl::BadgeField).trimmed();
    if (texto.isEmpty() &&
        !(registroCarregado_ && registro_.value(QStringLiteral("CLASSIFICADO")).toInt() == 0))
        return;
    const bool inteiro = station::wholeTextIsBadge(metodo());
    const station::LabelBadge etiqueta = station::readLabelBadge(texto);
    vBanda = inteiro ? QStringLiteral("AB") : etiqueta.banda.text();
    if (!parametros.found) {
        auditar(texto);
        MostraMensagem(semParametros(), 12);
        recusarLeitura();
        return;
    }
    const bool porBanda = parametros.utilizaDesclassificacaoBanda == 1;
    if (porBanda && vBanda == QLatin1String("AB")) {
        auditar(texto);
        MostraMensagem(QStringLiteral("É necessário que a ultima posição(13) do código de barras "
                                      "seja A ou B da banda! "),
                       12);
        view_.focus(StationControl::BadgeField);
        return;
    }
    if (!porBanda && vBanda != QLatin1String("AB")) {
        auditar(texto);
        MostraMensagem(QStringLiteral("Código de Barras Inválido!"), 12);
        view_.focus(StationControl::BadgeField);
        return;
    }
    if (!emEdicao_) {
        // The whole text is the key when the badge is the whole text; else its first four
        // characters, as identification reads it.
        const bool found = carregaRegistro(inteiro ? texto : etiqueta.key);
        if (!afterLookup()) {
            recusarLeitura();
            return;
        }
        if (!found) {
            recusarLeitura();
            mensagemTemporaria(kNaoEncontrado);
            return;
        }
        emEdicao_ = true;
    }
    auditar(texto);
    QString dataTexto;
    if (inteiro) {
        vCracha = texto;
        dataTexto = view_.text(StationControl::SlaughterDate);
    } else {
        vCracha = etiqueta.key;
        dataTexto = etiqueta.dateText;
    }
    const QDate data = QDate::fromString(dataTexto, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
        recusarLeitura();
        MostraMensagem(QStringLiteral("Data inválida"), 18);
        return;
    }
    if (data != dia()) {
        recusarLeitura();
        mensagemTemporaria(QStringLiteral("Data Etiqueta Inválida :") + dataTexto);
        return;
    }
    if (parametros.utilizaClassAutoCarcaca == 1) {
        const bool bandaB = vBanda == QLatin1String("B");
        const QString coluna = bandaB ? QStringLiteral("ID_CLASSIFICACAO_AUTO_B")
                                      : QStringLiteral("ID_CLASSIFICACAO_AUTO");
        if (registro_.value(coluna).toLongLong() == 0) {
            MostraMensagem(
                bandaB ? QStringLiteral("Classificação automática da banda B não informada !")
                       : QStringLiteral("Classificação automática da banda A não informada !"),
                15);
            return;
        }
    }
    if (FVerificaTerminalDIF) {
        if (vBanda == QLatin1String("B"))
            registro_.setValue(QStringLiteral("CLASSIFICADO_DIF_BANDA_B"), 1);
        else
            registro_.setValue(QStringLiteral("CLASSIFICADO_DIF"), 1);
    } else {
        registro_.setValue(QStringLiteral("CLASSIFICADO_DIF"), 0);
    }
    // The storage address checks run here once the station addresses chambers: today the
    // address field has no list to fill it, so no address is ever found.
    if (GeneroNaEstacao() && confirmaGenero() &&
        !ValidaTrocaEspecie(especies.key(), registro_.value(QStringLiteral("ID_REGISTRO_ABATE")))) {
        vConfirmaTransacao = false;
        return;
    }

    // Whatever the save tells the operator waits until its transaction has ended: a message
    // box open on a running transaction would hold the record's and the weighing's locks, and
    // every other station touching them, until the operator answers it.
    std::vector<HeldMessage> mensagens;
    bool gravou = false;
    {
        const MessageHold retencao(retidas_, mensagens);
        db::Transaction transacao(db_);
        try {
            ValidaOrdemBandas();
            gravarRegistro();
            transacao.commit();
            gravou = true;
        } catch (const RecordRefused& e) {
            mensagemTemporaria(e.message(), 10);
        } catch (const AppError& e) {
            if (dynamic_cast<const db::DbError*>(&e))
                suspeitarDaConexao();
            MostraMensagem(e.message(), 12);
        } catch (const std::exception& e) {
            // Not one of ours, but the save must still end: rolled back and told.
            MostraMensagem(QString::fromUtf8(e.what()), 12);
        }
    }  // not committed: rolled back here, before anything is shown
    emEdicao_ = false;
    vConfirmaTransacao = gravou;
    vErro = !gravou;
    if (!gravou)
        registro_.cancel();
    mostrarRetidas(mensagens);
    if (gravou) {
        try {
            AtualizaListasClassificacao();
        } catch (const db::DbError&) {
            // The carcass is stored: its labels come first, and the list timer refreshes the
            // lists again in a few seconds (reconnecting first if the server went away).
            suspeitarDaConexao();
        }
        // The traceability service is told here once its client exists.
        const auto impressao = etiquetas_ ? etiquetas_->printAfterSave(vErro, vCracha, vBanda)
                                          : StationLabels::AfterSave::NotPrinted;
        if (impressao == StationLabels::AfterSave::LayoutRefused)
            return;
        if (impressao == StationLabels::AfterSave::Sent &&
            view_.isVisible(StationControl::OccurrencePanel))
            ocorrencias_.clear();
    }
    limparAposGravar();
}

void FinalClassificationStation::limparAposGravar() {
    for (StationControl list :
         {StationControl::GenderList, StationControl::DestinationList, StationControl::QualityList,
          StationControl::TypificationList, StationControl::AddressList})
        view_.setVisible(list, false);
    if (view_.isVisible(StationControl::AgePanel))
        view_.setVisible(StationControl::AgeList, false);
    view_.setText(StationControl::BadgeField, QString());
    view_.setChecked(StationControl::ManualBox, false);
    manualModeSwitch(StationControl::ManualBox);
    view_.focus(StationControl::BadgeField);
    TocaSomOK();
}

void FinalClassificationStation::gravarRegistro() {
    antesDeGravar();
    capture_.clear();
    try {
        // The row is found by its key alone: no row means another station removed it since it
        // was read, and storing the rest without it would leave the save half done.
        if (registro_.hasChanges() && registro_.apply(db_) == 0)
            throw AppError(
                QStringLiteral("O registro deste crachá foi excluído por outra "
                               "estação. Leia o crachá novamente."));
    } catch (const db::DbError& e) {
        // The record and the rows written for it (anomalies, the weighing's classification)
        // stand or fall together: a refused record rolls the whole save back, or the next
        // carcass would claim a weighing already holding this one's values.
        throw RecordRefused(e.message());
    }
    depoisDeAplicar();
    // The chamber's destination check runs here once the station addresses chambers.
}

void FinalClassificationStation::depoisDeAplicar() {
    if (view_.isVisible(StationControl::OccurrencePanel)) {
        const QVariant registro = registro_.value(QStringLiteral("ID_REGISTRO_ABATE"));
        while (ocorrencias_.size() > 0) {
            const PendingOccurrence o = ocorrencias_.rows().first();
            // Written or not, it leaves the pending list: a failure rolls the whole save back.
            ocorrencias_.removeFirst();
            db_.exec(QStringLiteral("INSERT INTO ZELTA_PEC.REGISTRO_ABATE_OCORRENCIA "
                                    "(ID_REGISTRO_ABATE_OCORRENCIA, ID_REGISTRO_ABATE, "
                                    "ID_OCORRENCIA_QUALIDADE, BANDA) VALUES (%1, :registro, "
                                    ":ocorrencia, :banda)")
                         .arg(db_.dialect().nextValue(
                             QStringLiteral("ZELTA_PEC.SQ_REGISTRO_ABATE_OCORRENCIA"))),
                     {{QStringLiteral("registro"), registro},
                      {QStringLiteral("ocorrencia"), o.idOcorrenciaQualidade},
                      {QStringLiteral("banda"),
                       vBanda == QLatin1String("AB") ? o.banda.text() : vBanda}});
        }
        view_.showOccurrences(ocorrencias_);
    }
}

bool FinalClassificationStation::ValidaTrocaEspecie(const QVariant& especie,
                                                    const QVariant& registro) {
    db::Query q(db_);
    q.prepare(QStringLiteral(
        "SELECT R.ID_ESPECIE, CASE WHEN R.CLASSIFICADO = 1 THEN 'Banda A' ELSE 'Banda B' END "
        "FROM ZELTA_PEC.REGISTRO_ABATE R "
        "JOIN ZELTA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
        "WHERE R.ID_REGISTRO_ABATE = :registro AND P.UTILIZA_DESCLASSIFICACAO_BANDA = 1 "
        "AND (R.CLASSIFICADO = 1 OR R.CLASSIFICADO_BANDA_B = 1)"));
    q.bind(QStringLiteral("registro"), registro).exec();
    if (q.next() && q.value(0).toLongLong() != especie.toLongLong()) {
        mensagemTemporaria(QStringLiteral("Atenção a espécie não pode ser alterada porque a ") +
                               q.value(1).toString() + QStringLiteral(" já foi classificada."),
                           12);
        return false;
    }
    return true;
}

void FinalClassificationStation::ValidaOrdemBandas() {
    if (parametros.utilizaDesclassificacaoBanda != 1 || parametros.validaClassifFinalBanda != 1)
        return;
    recentes_ = station::recentCarcasses(db_, v_DEFAULT_COMPANY, dia(), FVerificaTerminalDIF);
    view_.showRecent(recentes_, recentes_.isEmpty() ? -1 : 0);
    // The half classified last, weighed or not: on a line whose scale comes before this
    // station the unweighed list only holds what passed while the scale was stopped, and
    // holding a new half against those would refuse every correct read.
    std::optional<RecentCarcass> ultima =
        station::lastWeighedHalf(db_, v_DEFAULT_COMPANY, dia(), FVerificaTerminalDIF, true);
    if (!recentes_.isEmpty() && (!ultima || recentes_.first().classificado >= ultima->classificado))
        ultima = recentes_.first();
    const QString recusa = station::bandOrderRefusal(
        ultima, registro_.value(QStringLiteral("SEQUENCIA_ABATE")).toInt(), vBanda);
    if (!recusa.isEmpty())
        throw AppError(recusa);
}
