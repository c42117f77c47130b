/*
 * Holds the station's shared state, the context, the carcass in hand and the label engine, and
 * hands each event from the window to the collaborator that deals with it. create() must run
 * before startUp(), which relies on the company, workstation and device settings it stores. A
 * badge reaches the identification either by Enter or as a serial packet, and a save goes through
 * the same object. The label engine exists only from late in startUp() until close(), so its users
 * here test the pointer first.
 */
#include "weighing/WeighingStation.h"

#include "db/AppError.h"
#include "db/Database.h"
#include "devices/ReaderPort.h"
#include "session/SharedRoutines.h"
#include "session/WorkstationName.h"
#include "station/StationParameters.h"
#include "weighing/WeighingQueries.h"

// Members are built in the order the header declares them, so the context, carcass, messages and
// entry exist before the collaborators that receive them. etiquetas_ is still null here; being a
// unique_ptr it cannot be copied, so the identification is given the pointer itself and not an
// engine.
WeighingStation::WeighingStation(db::Database& db, const StationScreen& screen,
                                 WeighingScreenParts& weighing,
                                 std::shared_ptr<labels::TextDocumentPrinter> defaultPrinter)
    : db_(db),
      screen_(screen),
      weighing_(weighing),
      ctx_(db),
      messages_(screen.prompts, screen.timers, screen.frame),
      devices_(ctx_, screen.controls, screen.prompts, screen.frame, std::move(defaultPrinter)),
      entry_(ctx_, {screen.controls, screen.timers, screen.prompts, screen.frame}),
      dropDowns_(ctx_, carcass_, screen.controls, screen.lists, screen.frame),
      occurrences_(carcass_.ocorrencias, screen.controls, screen.lists, dropDowns_, messages_),
      identification_(
          {ctx_, carcass_, screen.controls, screen.lists, weighing, messages_, entry_, etiquetas_}),
      commands_({ctx_, screen.controls, screen.prompts, capture_, occurrences_, entry_,
                 [this](StationButton b) { buttonPressed(b); },
                 [this] { screen_.frame.closeStation(); },
                 [this] {
                     // Applies the current parameters and day to the label engine before the grid
                     // is redrawn. Without an engine only the grid is refreshed.
                     if (etiquetas_)
                         etiquetas_->ConfigurarImpressao(ctx_.parametros, ctx_.dia());
                     identification_.showClassified();
                 }}) {}

WeighingStation::~WeighingStation() = default;

// Company and workstation come first because the device parameters are looked up by both.
// terminalDif is true only for the value 1.
void WeighingStation::create() {
    ctx_.estacao = NomeEstacaoTrabalho();
    ctx_.empresa = EmpresaAtual(db_);
    ctx_.periferico = LeParametrizacaoPeriferico(db_, ctx_.empresa, ctx_.estacao);
    ctx_.terminalDif = ctx_.periferico.terminalDIF == 1;
    screen_.controls.setChecked(StationControl::AutoPrintBox, true);
}

// An AppError skips the remaining steps of the try block. If that happens before the label engine
// is made, the station stays open but its label commands do nothing.
void WeighingStation::startUp() {
    try {
        capture_.clear();
        ctx_.dataAbate = DataHoraServidor(db_);
        screen_.controls.setText(StationControl::SlaughterDate,
                                 ctx_.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
        // A plant without the setting numbers its sequences per plant.
        ctx_.tipoSequenciaAbate = ConfiguracaoGlobal(db_, QStringLiteral("TIPO_SEQUENCIA_ABATE"));
        // Must precede configurePanels() and ConfigurarImpressao(), which both read
        // ctx_.parametros.
        ctx_.parametros = station::readStationParameters(db_, ctx_.empresa);
        ctx_.solicitaSenhaClassFinal = ctx_.parametros.solicitaSenhaClassFinal;
        devices_.readPrinterPorts();
        devices_.showPrinters();
        // Seeds the badge from the database so that the last-label button has one to print before
        // any carcass is read in this session. With nothing classified on the day, the badge is
        // left as it was.
        if (const auto cracha =
                weighing::lastBadge(db_, ctx_.dia(), ctx_.empresa, ctx_.porEmpresa()))
            carcass_.cracha = *cracha;
        // Any non-zero value means a terminal without a serial port: the configure button is
        // disabled and no reader is opened. Otherwise the button is enabled, but the port is
        // opened only for reader type "S".
        if (ctx_.periferico.TerminalSemPortaSerial != 0) {
            screen_.controls.setEnabled(StationControl::ConfigureButton, false);
        } else {
            screen_.controls.setEnabled(StationControl::ConfigureButton, true);
            if (ctx_.periferico.TipoLeitor == QLatin1String("S"))
                devices_.openReader([this](const QString& packet) {
                    // A reader event has no caller to hand an error to.
                    try {
                        serialPacket(packet);
                    } catch (const AppError& e) {
                        messages_.error(e.message());
                    }
                });
        }
        entry_.prepare();
        identification_.showClassified();
        configurePanels();
        // Built only now because it needs the printers read by readPrinterPorts() and the company
        // and workstation stored by create().
        etiquetas_ = std::make_unique<StationLabels>(
            db_, devices_.printers(), screen_.labels,
            [this](const QString& text, int size) { messages_.show(text, size); }, ctx_.empresa,
            ctx_.estacao);
        etiquetas_->forWeighingStation();
        etiquetas_->ConfigurarImpressao(ctx_.parametros, ctx_.dia());
    } catch (const AppError& e) {
        messages_.show(e.message(), 12);
    }
    // Outside the try block, so the sound and the focus are set even after a failed start and the
    // message about it.
    messages_.prepareOkSound();
    screen_.controls.focus(StationControl::BadgeField);
}

// Only the value 1 turns the occurrence panel on. With 0, for example, the panel is hidden, the
// right side is not split and the occurrence list is not opened.
void WeighingStation::configurePanels() {
    const bool ocorrencias = ctx_.parametros.utilizaApontamentoOcorrencia == 1;
    screen_.controls.setVisible(StationControl::OccurrencePanel, ocorrencias);
    screen_.controls.setVisible(StationControl::RecentPanel, true);
    StationLayout layout;
    layout.rightSide = true;
    layout.splitRight = ocorrencias;
    screen_.frame.arrange(layout);
    if (ocorrencias) {
        // The list belongs to the carcass in hand and is shared with occurrences_, so it is
        // emptied and opened before being shown and before the panel starts on it.
        carcass_.ocorrencias.clear();
        carcass_.ocorrencias.open();
        screen_.lists.showOccurrences(carcass_.ocorrencias);
        occurrences_.start();
    }
}

// Once the engine is released, later label buttons and printer changes find a null pointer and
// skip it.
void WeighingStation::close() {
    etiquetas_.reset();
    devices_.closeReader();
}

bool WeighingStation::keyPressed(const StationKey& key) {
    return commands_.key(key);
}

void WeighingStation::badgeEnter() {
    identification_.enter();
}

// The reader callback set in startUp() catches AppError around this call; any other caller has to
// handle the error itself.
void WeighingStation::serialPacket(const QString& packet) {
    identification_.packet(packet);
}

std::optional<QChar> WeighingStation::badgeCharacter(QChar c) {
    return entry_.character(c, capture_.capturing());
}

void WeighingStation::buttonPressed(StationButton button) {
    switch (button) {
        case StationButton::Save:
            // The commands reach this method through their callback as well, without a click on
            // the button, so the enabled state has to be checked here.
            if (screen_.controls.isEnabled(StationControl::SaveButton))
                identification_.save();
            break;
        case StationButton::Configure:
            devices_.configureReader();
            break;
        case StationButton::LastLabel:
            if (etiquetas_)
                etiquetas_->ultimaEtiqueta(carcass_.cracha, carcass_.banda);
            break;
        case StationButton::SecondCopy:
            if (etiquetas_)
                etiquetas_->abrirSegundaVia();
            break;
        case StationButton::BlankLabel:
        case StationButton::Reversal:
        case StationButton::LoadGraphics:
            break;  // not at this station
    }
}

void WeighingStation::secondCopy(const QString& cracha, const QString& porta) {
    if (etiquetas_)
        etiquetas_->segundaVia(cracha, porta, station::Band(station::Band::Both));
}

// The engine learns of the new port before the printer display is refreshed. The refresh also
// happens when there is no engine.
void WeighingStation::printerSelected(int selector, const QString& porta) {
    if (etiquetas_)
        etiquetas_->portaAlterada(selector, porta);
    devices_.showPrinters();
}

// The window's timers repeat, so a handler that has done its work stops its own timer to make it
// act once.
void WeighingStation::timerFired(StationTimer timer) {
    switch (timer) {
        case StationTimer::AutoClose:
            screen_.prompts.closeFormMessage();
            screen_.timers.stopTimer(StationTimer::AutoClose);
            break;
        case StationTimer::BadgeGuard:
            // Clearing is meant for badges arriving as keystrokes: text left in the field when the
            // time runs out is erased, so it cannot join the next badge. Manual typing and reader
            // type "S" keep their text.
            if (entry_.manual() || ctx_.periferico.TipoLeitor == QLatin1String("S"))
                break;
            screen_.controls.setText(StationControl::BadgeField, QString());
            screen_.timers.stopTimer(StationTimer::BadgeGuard);
            break;
        case StationTimer::ListRefresh:
        case StationTimer::Foreground:
            break;  // not at this station
    }
}
