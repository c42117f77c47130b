#include "StationLabels.h"

#include "db/AppError.h"
#include "db/DbError.h"
#include "db/EditableRecord.h"
#include "db/Query.h"
#include "labels/EtiquetaBranco.h"
#include "labels/GrfQueries.h"
#include "labels/PrinterChannels.h"
#include "session/DailyLog.h"
#include "session/SharedRoutines.h"
#include "station/StationLabelView.h"

namespace {

constexpr int kTamanhoLayoutNaoInformado = 18;
constexpr int kTamanhoLayoutInativo = 10;
constexpr int kTamanhoErroImpressao = 12;
// The longest a carcass's labels may keep the operator waiting on network printers: a printer
// that stops reading must not hold the line. With the job's own work around the waits, the
// verdict comes within 3 s of the first byte.
constexpr std::chrono::milliseconds kLabelJobBound{2500};

// The pieces a printer takes, as the engine filters the label rows by ORIGEM: 1 hindquarter,
// 2 plate, 3 forequarter. A printer with none enabled prints nothing.
QString pecas(int traseiro, int pontaAgulha, int dianteiro) {
    QString out;
    if (traseiro > 0)
        out += QStringLiteral("1,");
    if (pontaAgulha > 0)
        out += QStringLiteral("2,");
    if (dianteiro > 0)
        out += QStringLiteral("3,");
    out.chop(1);
    return out;
}

const QString kPrinterRow = QStringLiteral(
    "SELECT /*PRG# 7415*/ ID_PARAMETRO_BALANCA, QTDE_IMPRESSORAS_ESTACAO,\n"
    "       PORTA_IMPRESSORA_1, PORTA_IMPRESSORA_2\n"
    "  FROM ZELTA_PCP.PARAMETRO_BALANCA\n"
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESTACAO = :ESTACAO");

// Companies that print at the traceability point print there, unless the classification itself
// is the label's moment.
bool printsAfterSave(const StationParameters& parametros) {
    return parametros.modoClassificacaoFinal != 0 || parametros.localImpEtqRastreabilidade == 0;
}

}  // namespace

StationLabels::StationLabels(db::Database& db, const labels::PrinterChannels& impressoras,
                             StationLabelView& view, Mensagem mostraMensagem, int empresa,
                             QString estacao)
    : db_(db),
      impressoras_(impressoras),
      view_(view),
      mostraMensagem_(std::move(mostraMensagem)),
      empresa_(empresa),
      estacao_(std::move(estacao)),
      engine_(db, impressoras) {}

void StationLabels::setPausa(labels::Pausa pausa) {
    pausa_ = pausa;
    engine_.setPausa(std::move(pausa));
}

void StationLabels::ConfigurarImpressao(const StationParameters& parametros,
                                        const QDate& dataAbate) {
    parametros_ = parametros;
    dataAbate_ = dataAbate;
    engine_.setExecLayoutImpressaoDataUtilizacao(true);
    engine_.setExecRegistraImpressao(!weighing_);
    engine_.setIDLayout(parametros.layoutEtiquetaClassificacao.toInt());
    engine_.setDataAbate(dataAbate);
    engine_.setQtdeEtiqueta(parametros.quantidadeEtiquetas);

    labels::TALayoutEtq& config = engine_.Config();
    config[0].Porta = view_.printerPort(1);
    config[1].Porta = view_.printerPort(2);
    // With the second selector empty there is one printer, whatever the company uses.
    const bool simultanea =
        parametros.utilizaEtiquetasSimultaneas == 1 && !config[1].Porta.isEmpty();
    engine_.setImpressaoSimultanea(simultanea);
    if (simultanea) {
        config[0].Pecas = pecas(parametros.imprimirP1Traseiro, parametros.imprimirP1PontaAgulha,
                                parametros.imprimirP1Dianteiro);
        config[1].Pecas = pecas(parametros.imprimirP2Traseiro, parametros.imprimirP2PontaAgulha,
                                parametros.imprimirP2Dianteiro);
    } else {
        config[0].Pecas = QStringLiteral("1,2,3");
        config[1].Pecas.clear();
    }
}

bool StationLabels::ValidarLayoutEtiqueta() {
    const QVariant& layout = parametros_.layoutEtiquetaClassificacao;
    if (layout.isNull()) {
        mostraMensagem_(QString::fromUtf8(labels::kMensagemLayoutNaoInformado),
                        kTamanhoLayoutNaoInformado);
        return false;
    }
    if (parametros_.layoutAtivo == 0 && weighing_) {
        mostraMensagem_(QStringLiteral("O Layout (") + QString::number(layout.toLongLong()) +
                            QStringLiteral(") parametrizado nos Parâmetros de Compra Gado, "
                                           "encontrasse \"Inativo\", alterar o Layout no "
                                           "cadastro de Parâmetros de Compra Gado!"),
                        kTamanhoLayoutInativo);
        return false;
    }
    if (parametros_.layoutAtivo == 0) {
        mostraMensagem_(QStringLiteral("O Layout (") + QString::number(layout.toLongLong()) +
                            QStringLiteral(") parametrizado nos Parâmetros de Compra Gado, "
                                           "encontra-se \"Inativo\"!"),
                        kTamanhoLayoutInativo);
        return false;
    }
    return true;
}

void StationLabels::printerFault(const labels::PrinterError& e, bool carcaca) {
    // The log keeps every step's message, so support can tell where the job broke.
    QString registro =
        QStringLiteral("Falha na impressora da estação %1: %2").arg(estacao_, e.message());
    for (const QString& causa : e.causes())
        registro += QStringLiteral(" / ") + causa;
    try {
        DailyLog(logFolder_.isEmpty() ? defaultLogFolder() : logFolder_).save(registro, {});
    } catch (const AppError&) {
        // A log that cannot be written must not hide the fault from the operator.
    }
    // The printer the fault names turns red on the status strip until a job reaches it; a
    // fault that names no port (a network printer's address) counts against every printer.
    const QString tudo = QStringList(e.causes()).join(QLatin1Char(' ')) + e.message();
    QList<int> culpadas;
    for (int selector : {1, 2}) {
        const QString porta = view_.printerPort(selector);
        if (!porta.isEmpty() && tudo.contains(QStringLiteral("porta ") + porta))
            culpadas << selector;
    }
    if (culpadas.isEmpty())
        culpadas = {1, 2};
    for (int selector : culpadas) {
        const QString porta = view_.printerPort(selector);
        if (!porta.isEmpty())
            view_.showPrinterState(
                selector, false,
                QStringLiteral("Impressora %1: %2 com falha").arg(selector).arg(porta));
    }
    QString texto = e.message();
    if (!e.causes().isEmpty())
        texto += QStringLiteral("\r") + e.causes().last();
    if (carcaca)
        texto += QStringLiteral(
            "\rA carcaça está gravada. Para imprimir a etiqueta de novo, use "
            "\"Última Etiqueta\".");
    mostraMensagem_(texto, kTamanhoErroImpressao);
}

void StationLabels::guarded(const std::function<void()>& command, bool carcaca) {
    try {
        command();
        // The job went out: whatever printer the strip showed in fault is answering again.
        for (int selector : {1, 2}) {
            const QString porta = view_.printerPort(selector);
            if (!porta.isEmpty())
                view_.showPrinterState(
                    selector, true, QStringLiteral("Impressora %1: %2").arg(selector).arg(porta));
        }
    } catch (const labels::PrinterError& e) {
        printerFault(e, carcaca);
    } catch (const AppError& e) {
        mostraMensagem_(e.message(), kTamanhoErroImpressao);
    } catch (const std::exception& e) {
        // Anything else a print runs into (the runtime's own failures) is shown the same way:
        // the carcass is already saved and the station must stay up.
        mostraMensagem_(QString::fromLocal8Bit(e.what()), kTamanhoErroImpressao);
    }
}

StationLabels::AfterSave StationLabels::printAfterSave(bool erro, const QString& cracha,
                                                       station::Band banda) {
    if (erro || !printsAfterSave(parametros_))
        return AfterSave::NotPrinted;
    return printCarcass(cracha, banda);
}

StationLabels::AfterSave StationLabels::printCarcass(const QString& cracha, station::Band banda) {
    if (!ValidarLayoutEtiqueta())
        return AfterSave::LayoutRefused;
    // A printer that hung on an earlier save is told at once: the line does not wait for it
    // twice, and "Última Etiqueta" tries it again.
    const auto bound =
        impressoras_.boundJob(kLabelJobBound, labels::NetworkJobs::Stalled::ToldAtOnce);
    guarded([&] { engine_.imprimirEtiquetas(&view_.labelProgress(), cracha, false, 0, {}, banda); },
            true);
    return AfterSave::Sent;
}

QStringList StationLabels::portasConfiguradas() const {
    return {engine_.Config()[0].Porta, engine_.Config()[1].Porta};
}

void StationLabels::ultimaEtiqueta(const QString& cracha, station::Band banda) {
    const auto bound =
        impressoras_.boundJob(kLabelJobBound, labels::NetworkJobs::Stalled::TriedAgain);
    guarded(
        [&] {
            QString porta;
            if (engine_.ImpressaoSimultanea()) {
                const std::optional<QString> escolha = view_.askReprintPort(portasConfiguradas());
                if (!escolha)
                    return;
                porta = *escolha;
            }
            if (!ValidarLayoutEtiqueta())
                return;
            // One copy, and recorded as a second copy: the first ones went out with the save.
            // The weighing station reprints it as a plain copy.
            engine_.imprimirEtiquetas(&view_.labelProgress(), cracha, true, weighing_ ? 0 : 1,
                                      porta, banda);
        },
        true);
}

void StationLabels::etiquetaBranco() {
    guarded([&] {
        BlankLabelRequest pedido;
        const QVariant& layout = parametros_.layoutEtiquetaClassificacao;
        if (!layout.isNull()) {
            pedido.layout = layout.toLongLong();
            pedido.description =
                BuscaCampo(db_, QStringLiteral("ZELTA_VEN.LAYOUT_EXP"), QStringLiteral("DESCRICAO"),
                           QStringLiteral("ID_LAYOUT_EXP"), layout, QStringLiteral("ATIVO = 1"))
                    .toString();
        }
        const bool simultanea = parametros_.utilizaEtiquetasSimultaneas == 1;
        if (simultanea)
            for (int selector : {1, 2})
                if (const QString porta = view_.printerPort(selector); !porta.isEmpty())
                    pedido.ports << porta;

        const BlankLabelAnswer resposta = view_.askBlankLabel(pedido);
        if (!resposta.confirmed)
            return;
        if (resposta.layout == 0) {
            mostraMensagem_(QStringLiteral("É necessário informar o layout!"),
                            kTamanhoLayoutNaoInformado);
            return;
        }
        const QString porta = simultanea ? resposta.port : view_.printerPort(1);
        const auto bound =
            impressoras_.boundJob(kLabelJobBound, labels::NetworkJobs::Stalled::TriedAgain);
        labels::ImprimirEtiquetaBranco(db_, impressoras_, &view_.labelProgress(),
                                       static_cast<int>(resposta.layout), resposta.quantity, porta,
                                       pausa_);
    });
}

void StationLabels::segundaVia(const QString& cracha, const QString& porta, station::Band banda) {
    const auto bound =
        impressoras_.boundJob(kLabelJobBound, labels::NetworkJobs::Stalled::TriedAgain);
    guarded(
        [&] {
            if (!ValidarLayoutEtiqueta())
                return;
            engine_.setExecRegistraImpressao(true);
            engine_.imprimirEtiquetas(&view_.labelProgress(), cracha, false, 1, porta, banda);
        },
        true);
}

void StationLabels::abrirSegundaVia() {
    guarded([&] {
        // The operator may have changed a selector since the last print.
        reconfigurar();
        const bool simultanea = engine_.ImpressaoSimultanea();
        view_.showSecondCopy(simultanea ? portasConfiguradas() : QStringList(), simultanea);
    });
}

void StationLabels::carregarGrf() {
    try {
        ExcluiClausulaIn(db_, labels::kChaveLayoutsGrf);
        const QVariant& layout = parametros_.layoutEtiquetaClassificacao;
        // Without a layout the window still opens, with nothing ticked.
        if (!layout.isNull())
            InsereClausulaIn(db_, labels::kChaveLayoutsGrf, layout.toDouble());
    } catch (const AppError& e) {
        mostraMensagem_(e.message(), kTamanhoErroImpressao);
        return;
    }
    view_.showGrfUpload();
}

void StationLabels::abrirPacotesGrf() {
    const QVariant& layout = parametros_.layoutEtiquetaClassificacao;
    pacotesGrf_ =
        layout.isNull() ? QList<qint64>() : labels::grfPackagesOfLayout(db_, layout.toLongLong());
}

void StationLabels::portaAlterada(int selector, const QString& porta) {
    // The engine follows the screen before the row is written, so the next label goes to the
    // new port even when the row cannot be stored.
    reconfigurar();
    guarded([&] { storePrinterPort(selector, porta); });
}

void StationLabels::storePrinterPort(int selector, const QString& porta) {
    db::Query q(db_);
    q.prepare(kPrinterRow);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa_);
    q.bind(QStringLiteral("ESTACAO"), estacao_);
    q.exec();
    // A workstation without a row was told so at start-up; the choice lasts until it closes.
    if (!q.next())
        return;

    db::EditableRecord linha(QStringLiteral("ZELTA_PCP.PARAMETRO_BALANCA"));
    linha.load(q);
    linha.setFlags(QStringLiteral("ID_PARAMETRO_BALANCA"), db::InUpdate | db::InWhere | db::InKey);
    linha.setFlags(QStringLiteral("QTDE_IMPRESSORAS_ESTACAO"), db::InUpdate);
    linha.setFlags(QStringLiteral("PORTA_IMPRESSORA_1"), db::InUpdate);
    // The second port is also compared with the value just read, so an edit made elsewhere in
    // between is reported instead of overwritten.
    const QString coluna =
        selector == 2 ? QStringLiteral("PORTA_IMPRESSORA_2") : QStringLiteral("PORTA_IMPRESSORA_1");
    // The empty item means no printer; stored as null, which is how the start-up reads it.
    linha.setValue(coluna, porta.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : porta);
    if (!linha.hasChanges())
        return;
    if (linha.apply(db_) == 0)
        throw db::DbError(
            QStringLiteral("A porta da impressora não foi gravada: os parâmetros da estação %1 "
                           "foram alterados por outro usuário.")
                .arg(estacao_));
}
