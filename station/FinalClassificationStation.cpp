#include "FinalClassificationStation.h"

#include <QLocale>

#include "db/AppError.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "devices/PortSettingsStore.h"
#include "devices/ReaderPort.h"
#include "devices/RotinasPorta.h"
#include "labels/PrinterChannels.h"
#include "session/SharedRoutines.h"
#include "session/WorkstationName.h"
#include "station/RecentListCursor.h"
#include "station/StationQueries.h"

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

}  // namespace

FinalClassificationStation::FinalClassificationStation(
    db::Database& db, StationView& view,
    std::shared_ptr<labels::TextDocumentPrinter> defaultPrinter)
    : especies(QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("DESCRICAO")),
      destinos(QStringLiteral("ID_TIPIFICACAO_GADO"), QStringLiteral("DESCRICAO")),
      qualidades(QStringLiteral("ID_QUALIDADE_CARCACA"), QStringLiteral("DESCRICAO")),
      tipificacoes(QStringLiteral("ID_TIPIFICACAO_CARCACA"), QStringLiteral("DESCRICAO")),
      idades(QStringLiteral("ID_IDADE"), QStringLiteral("DESCRICAO")),
      codigosOcorrencia(QStringLiteral("ID_OCORRENCIA_QUALIDADE"), QStringLiteral("CODIGO")),
      enderecos(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), QStringLiteral("DESCRICAO")),
      db_(db),
      view_(view),
      registro_(QStringLiteral("ZELTA_PEC.REGISTRO_ABATE")),
      impressoras_(std::make_unique<labels::PrinterChannels>(std::move(defaultPrinter))) {
    saveEntry = [this] { B_GravaClick(); };
}

FinalClassificationStation::~FinalClassificationStation() = default;

QString FinalClassificationStation::NomeEstacao() {
    if (!estacaoLida_) {
        estacaoTrabalho_ = NomeEstacaoTrabalho();
        estacaoLida_ = true;
    }
    return estacaoTrabalho_;
}

bool FinalClassificationStation::DefineTerminalDIF() {
    FVerificaTerminalDIF = parametroPeriferico.terminalDIF == 1;
    return FVerificaTerminalDIF;
}

void FinalClassificationStation::create() {
    estacaoLida_ = false;
    NomeEstacao();
    v_DEFAULT_COMPANY = EmpresaAtual(db_);
    parametroPeriferico = LeParametrizacaoPeriferico(db_, v_DEFAULT_COMPANY, NomeEstacao());
    DefineTerminalDIF();
    view_.setStationCaption(FVerificaTerminalDIF,
                            QStringLiteral("Estação de Trabalho: ") + NomeEstacao());
    view_.setChecked(StationControl::AutoPrintBox, true);
    // The foreground timer runs from the start; the start-up stops it when the company says so.
    view_.startTimer(StationTimer::Foreground);
}

bool FinalClassificationStation::porEmpresa() const {
    return vTipoSequenciaAbate.toString() == QLatin1String("E");
}

void FinalClassificationStation::startUp() {
    try {
        view_.stopTimer(StationTimer::ListRefresh);
        vBanda = QStringLiteral("AB");
        vAtualizarScroll = false;
        // The traceability service's check opens here once the service client exists.
        capture_.clear();
        vEndereco = QVariant();
        dataAbate = DataHoraServidor(db_);
        view_.setText(StationControl::SlaughterDate, dataAbate.toString(kDateFormat));
        utilizaPlanoArmazenagem = station::storagePlanOfLine(db_, EmpresaAtual(db_), dia());
        vTipoSequenciaAbate = ConfiguracaoGlobal(db_, QStringLiteral("TIPO_SEQUENCIA_ABATE"));
        if (vTipoSequenciaAbate.isNull() || vTipoSequenciaAbate.toString().isEmpty())
            throw AppError(QStringLiteral(
                "Atenção! Parâmetro \"Tipo Sequência Abate\" não informado nas configurações "
                "globais do sistema"));
        view_.showStatus(StationStatus::Database, true, QStringLiteral("Banco: conectado"));
        if (parametroPeriferico.TerminalSemPortaSerial != 0) {
            view_.setEnabled(StationControl::ConfigureButton, false);
            view_.showStatus(StationStatus::Reader, true,
                             QStringLiteral("Leitor: sem porta serial (leitura manual)"));
        } else {
            view_.setEnabled(StationControl::ConfigureButton, true);
            openReader();
        }
        AjustaCampoCracha();
        parametros = station::readStationParameters(db_, v_DEFAULT_COMPANY);
        if (!parametros.found)
            MostraMensagem(semParametros(), 12);
        solicita_senha_class_final = parametros.solicitaSenhaClassFinal;
        if (parametros.manterFocoClassFinal == 1)
            view_.startTimer(StationTimer::Foreground);
        else
            view_.stopTimer(StationTimer::Foreground);
        if (!view_.isChecked(StationControl::AutoPrintBox)) {
            for (StationControl list :
                 {StationControl::GenderList, StationControl::DestinationList,
                  StationControl::QualityList, StationControl::TypificationList})
                view_.setVisible(list, false);
            if (view_.isVisible(StationControl::AgePanel))
                view_.setVisible(StationControl::AgeList, false);
        }
        view_.setVisible(StationControl::AgePanel, parametros.informarIdadeClassifFinal == 1);
        applyStartupGeometry();
        if (!GeneroNaEstacao())
            view_.setVisible(StationControl::GenderList, false);
        printerPorts();
        mostrarImpressoras();
        lastBadge();
        defaultsFromLastCarcass();
        AtualizaListasClassificacao();
        ConfiguraPaineis();
        etiquetas_ = std::make_unique<StationLabels>(
            db_, *impressoras_, view_,
            [this](const QString& text, int size) { MostraMensagem(text, size); },
            v_DEFAULT_COMPANY, NomeEstacao());
        etiquetas_->ConfigurarImpressao(parametros, dia());
        const bool qualidadeManual = parametros.utilizaClassAutoCarcaca == 0;
        view_.setEnabled(StationControl::QualityList, qualidadeManual);
        view_.setEnabled(StationControl::QualityText, qualidadeManual);
        view_.startTimer(StationTimer::ListRefresh);
    } catch (const AppError& e) {
        MostraMensagem(e.message(), 12);
    } catch (const std::exception& e) {
        MostraMensagem(QString::fromStdString(e.what()), 12);
    }
    // The label layout's graphics packages are listed here once GRF upload exists.
    somOkHabilitado = view_.prepareOkSound();
    // Whatever path the start-up took, the next read goes to the badge field: a first Enter
    // anywhere else (a keyboard reader's) could press "&Sair".
    view_.focus(StationControl::BadgeField);
}

void FinalClassificationStation::applyStartupGeometry() {
    StationGeometry g;
    const bool enderecamento = parametros.utilizaEndClassFinal == 1 && utilizaPlanoArmazenagem == 0;
    for (StationControl c :
         {StationControl::AddressCaption, StationControl::AddressText, StationControl::ChamberBox})
        view_.setVisible(c, enderecamento);
    view_.setVisible(StationControl::AddressList, false);
    if (enderecamento) {
        g.addressCaptionTop = 421;
        g.addressFieldsTop = 415;
        g.chamberTop = 460;
        g.lastSequenceTop = 464;
        g.progressCaptionTop = 520;
        g.progressBarTop = 520;
        g.height = 616;
    } else {
        g.height = 524;
        g.progressCaptionTop = 409;
        g.progressBarTop = 409;
    }
    if (view_.isVisible(StationControl::AgePanel)) {
        const int h = view_.agePanelHeight();
        g.height += h;
        g.progressCaptionTop += h;
        g.progressBarTop += h + 2;
        g.addressCaptionTop += h + 2;
        g.addressFieldsTop += h + 2;
        g.chamberTop += h + 2;
        g.lastSequenceTop += h + 2;
    }
    if (station::showsLotLists(db_))
        g.height += view_.listPanelHeight();
    geometry_ = g;
    view_.applyGeometry(geometry_);
}

void FinalClassificationStation::openReader() {
    if (!leitor_) {
        leitor_ = std::make_unique<ReaderPort>();
        // Queued, so the port's data notification has returned before the station works on
        // the packet: a message the packet opens must not keep the port from reporting the
        // next read (it would wait in the port until yet another read came).
        QObject::connect(
            leitor_.get(), &ReaderPort::packetReceived, leitor_.get(),
            [this](const QString& packet) {
                // A reader event has no caller to hand an error to.
                try {
                    serialPacket(packet);
                } catch (const db::DbError& e) {
                    suspeitarDaConexao();
                    view_.showError(e.message());
                } catch (const AppError& e) {
                    view_.showError(e.message());
                }
            },
            Qt::QueuedConnection);
        QObject::connect(leitor_.get(), &ReaderPort::openChanged, leitor_.get(),
                         [this](bool aberto) { mostrarLeitor(aberto); });
    }
    AbrePortaLeitor(leitor_.get(), parametroPeriferico, view_.deviceWarnings());
    mostrarLeitor(leitor_->isOpen());
}

void FinalClassificationStation::mostrarLeitor(bool aberto) {
    view_.showStatus(StationStatus::Reader, aberto,
                     aberto ? QStringLiteral("Leitor: ativo")
                            : QStringLiteral("Leitor: desativado (F3 e leitura manual)"));
}

void FinalClassificationStation::printerPorts() {
    view_.setText(StationControl::PrinterCaption, QStringLiteral("Impressora"));
    std::optional<station::PrinterRow> row;
    try {
        row = station::readPrinterRow(db_, v_DEFAULT_COMPANY, NomeEstacao());
        if (!row) {
            view_.setVisible(StationControl::SecondPrinter, false);
            view_.showFormMessage(
                QStringLiteral("Estação de trabalho não cadastrada. ") + NomeEstacao(), 0);
            return;
        }
        if (row->portaImpressora1.isEmpty()) {
            const QString porta = view_.askPrinterPort(
                QStringLiteral("Selecione a porta da Impressora                 "));
            if (!porta.isEmpty()) {
                station::storeFirstPrinterPort(db_, *row, porta);
                row->portaImpressora1 = porta;
            }
        }
    } catch (...) {
        view_.setVisible(StationControl::SecondPrinter, row && !row->portaImpressora2.isEmpty());
        throw;
    }
    view_.setText(StationControl::FirstPrinter, row->portaImpressora1);
    view_.setText(StationControl::SecondPrinter, row->portaImpressora2);
    view_.setVisible(StationControl::SecondPrinter, !row->portaImpressora2.isEmpty());
}

void FinalClassificationStation::lastBadge() {
    if (const auto cracha =
            station::lastBadge(db_, dia(), FVerificaTerminalDIF, v_DEFAULT_COMPANY, porEmpresa()))
        vCracha = *cracha;
}

void FinalClassificationStation::defaultsFromLastCarcass() {
    const auto d = station::lastClassifiedDefaults(db_, dia(), v_DEFAULT_COMPANY, porEmpresa());
    if (!d)
        return;
    openSpecies(d->lote, 0, QStringLiteral("M"));
    station::openQualities(qualidades, db_);
    station::openDestinations(destinos, db_);
    station::openAges(idades, db_, d->especie);
    station::openTypifications(tipificacoes, db_);
    especies.locate(d->especie);
    destinos.locate(d->tipificacao);
    qualidades.locate(d->qualidade);
    tipificacoes.locate(d->tipificacaoCarcaca);
    idades.locate(d->idade);
    for (StationControl list :
         {StationControl::GenderList, StationControl::DestinationList, StationControl::QualityList,
          StationControl::TypificationList, StationControl::AgeList})
        showListRow(list);
    // The address drop-down, its list and the chamber totals open here once the station
    // addresses chambers; an empty drop-down would only puzzle the operator.
}

void FinalClassificationStation::close() {
    // The traceability service's check closes here once the service client exists.
    etiquetas_.reset();
    if (leitor_)
        FechaPorta(leitor_.get());
}

// --- lists, messages, timers

void FinalClassificationStation::AtualizaListasClassificacao() {
    const bool lotes = station::showsLotLists(db_);
    view_.setVisible(StationControl::ListPanel, lotes);
    if (lotes)
        view_.showLotLists(station::classifiedByLot(db_, v_DEFAULT_COMPANY, dia()),
                           station::toClassifyByLot(db_, v_DEFAULT_COMPANY, dia()));
    else
        view_.showLotLists({}, {});
    const auto ultima =
        station::lastClassifiedSequence(db_, v_DEFAULT_COMPANY, dia(), FVerificaTerminalDIF);
    view_.setText(StationControl::LastSequence, ultima ? QString::number(*ultima) : QString());
    recentes_ = station::recentCarcasses(db_, v_DEFAULT_COMPANY, dia(), FVerificaTerminalDIF);
    view_.showRecent(recentes_, recentes_.isEmpty() ? -1 : 0);
}

void FinalClassificationStation::refreshRecentList() {
    const int row = view_.recentRow();
    const int lembrada = row >= 0 && row < recentes_.size() ? recentes_.at(row).sequencia : 0;
    recentes_ = station::recentCarcasses(db_, v_DEFAULT_COMPANY, dia(), FVerificaTerminalDIF);
    view_.showRecent(recentes_,
                     recentes_.isEmpty() ? -1 : station::rowAfterRefresh(recentes_, lembrada));
}

QString FinalClassificationStation::semParametros() const {
    // The company's switches are read together with its label layout: without one, every
    // switch reads as off and each badge would be refused as if it were malformed.
    return QStringLiteral(
               "Atenção! Parâmetros da classificação final não localizados para a "
               "empresa %1: informe o layout de etiqueta da classificação nos "
               "parâmetros da empresa! ")
        .arg(v_DEFAULT_COMPANY);
}

void FinalClassificationStation::MostraMensagem(const QString& text, int fontSize) {
    if (retidas_) {
        retidas_->push_back({text, fontSize, false});
        return;
    }
    // These messages wait for the operator, even right after an auto-closing one.
    view_.stopTimer(StationTimer::AutoClose);
    view_.showMessage(text, fontSize);
}

void FinalClassificationStation::mensagemTemporaria(const QString& text, int fontSize) {
    if (retidas_) {
        retidas_->push_back({text, fontSize, true});
        return;
    }
    view_.startTimer(StationTimer::AutoClose);
    view_.showFormMessage(text, fontSize);
}

void FinalClassificationStation::mostrarRetidas(const std::vector<HeldMessage>& mensagens) {
    for (const HeldMessage& m : mensagens) {
        if (m.autoClosing)
            mensagemTemporaria(m.text, m.fontSize);
        else
            MostraMensagem(m.text, m.fontSize);
    }
}

void FinalClassificationStation::TocaSomOK() {
    if (somOkHabilitado)
        view_.playOkSound();
    else
        view_.beep();
}

void FinalClassificationStation::temporizador(StationTimer timer) {
    switch (timer) {
        case StationTimer::ListRefresh:
            try {
                refreshRecentList();
            } catch (const AppError&) {
                // A refresh that fails (a dropped connection) is retried on the next tick; a
                // message every five seconds would bury the operator.
            }
            break;
        case StationTimer::Foreground:
            if (!view_.modalDialogShowing())
                view_.bringToFront();
            break;
        case StationTimer::AutoClose:
            view_.closeFormMessage();
            view_.stopTimer(StationTimer::AutoClose);
            break;
        case StationTimer::BadgeGuard:
            if (manual() || parametroPeriferico.TipoLeitor == QLatin1String("S"))
                break;
            if (!confirmaGenero())
                view_.setText(StationControl::BadgeField, QString());
            view_.stopTimer(StationTimer::BadgeGuard);
            break;
    }
}

void FinalClassificationStation::suspeitarDaConexao() {
    conexaoSuspeita_ = true;
    view_.showStatus(StationStatus::Database, false, QStringLiteral("Banco: sem conexão"));
}

void FinalClassificationStation::verificarConexao() {
    if (!conexaoSuspeita_)
        return;
    try {
        DataHoraServidor(db_);
    } catch (const db::DbError&) {
        // The server dropped the session: open a new one (a server still away throws, and the
        // next badge tries again).
        db_.close();
        db_.open();
    }
    conexaoSuspeita_ = false;
    view_.showStatus(StationStatus::Database, true, QStringLiteral("Banco: conectado"));
}

void FinalClassificationStation::mostrarImpressoras() {
    const auto show = [this](StationStatus which, int number, StationControl selector) {
        const QString porta = view_.text(selector);
        view_.showStatus(which, !porta.isEmpty(),
                         QStringLiteral("Impressora %1: %2")
                             .arg(number)
                             .arg(porta.isEmpty() ? QStringLiteral("não configurada") : porta));
    };
    show(StationStatus::FirstPrinter, 1, StationControl::FirstPrinter);
    show(StationStatus::SecondPrinter, 2, StationControl::SecondPrinter);
}
