/*
 * Takes the station from creation to close and routes what the operator and the reader do to its
 * collaborators. create() has to come before startUp(), which works with the company and device
 * settings that create() leaves in ctx_. startUp() then adds the slaughter day and the company's
 * parameters, and from these sets the screen, the printers and the labels. A reader packet ends up
 * in readPacket(), which tells a command from a badge key and hands it to commands_ or
 * identification_. ctx_ and carcass_ are the state the collaborators share, so their values have
 * to be set before the calls that use them.
 */
#include "station/FinalClassificationStation.h"

#include "db/AppError.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "devices/ReaderPort.h"
#include "session/InstallationSettings.h"
#include "session/SharedRoutines.h"
#include "session/WorkstationName.h"
#include "station/AuditLog.h"
#include "station/BadgeText.h"
#include "station/CommandCode.h"
#include "station/DisqualificationReasons.h"
#include "station/StationQueries.h"

namespace {

// In Qt date patterns MM is the month and mm the minutes; the fifth of March starts as 05/03.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

}  // namespace

// Members are built in the order the class declares them, whatever the order of this list. saver_
// is therefore given identification_ and etiquetas_ before either is usable: it may keep the
// references but must not use them while it is being built. The lambdas hold this and reach
// members built later, so they too must wait until construction has ended.
FinalClassificationStation::FinalClassificationStation(
    db::Database& db, const StationScreen& screen,
    std::shared_ptr<labels::TextDocumentPrinter> defaultPrinter, SaveRequest* saves)
    : db_(db),
      screen_(screen),
      ctx_(db),
      messages_(screen.prompts, screen.timers, screen.frame),
      connection_(db, screen.frame),
      devices_(ctx_, screen.controls, screen.prompts, screen.frame, std::move(defaultPrinter)),
      refresh_(ctx_, {screen.controls, screen.lists, screen.timers, screen.prompts, screen.frame}),
      dropDowns_(ctx_, carcass_, screen.controls, screen.lists, screen.frame),
      chamberCheck_(ctx_, screen.controls, messages_,
                    [this](const DowngradeReasons& d) { return askReasons(d); }),
      traceability_(ctx_, screen.frame, installationTraceOutbox()),
      saver_({ctx_, carcass_, screen.controls, screen.lists, dropDowns_, identification_, messages_,
              connection_, refresh_, capture_, chamberCheck_, traceability_, etiquetas_}),
      saves_(saves ? *saves : saver_),
      identification_(ctx_, carcass_,
                      {screen.controls, screen.lists, screen.timers, screen.prompts, screen.frame},
                      dropDowns_, messages_, connection_, saves_),
      occurrences_(carcass_.ocorrencias, screen.controls, screen.lists, dropDowns_, messages_),
      reversal_(ctx_, screen.controls, refresh_, dropDowns_, messages_, connection_),
      commands_(ctx_, screen.controls, screen.prompts, capture_,
                {dropDowns_, occurrences_, identification_, saves_},
                [this](StationButton button) { buttonPressed(button); }) {}

FinalClassificationStation::~FinalClassificationStation() = default;

// The answer is read as soon as runReasonDialog returns, so that call has to last until the dialog
// has closed. A cancelled dialog gives an empty list, which is how the chamber check learns that
// no reason was confirmed.
QStringList FinalClassificationStation::askReasons(const DowngradeReasons& d) {
    DisqualificationReasons dialog(
        db_,
        chamberCheck_.reasonRequest(d, carcass_.registro.value(QStringLiteral("ID_REGISTRO_ABATE")),
                                    carcass_.endereco, carcass_.banda));
    screen_.prompts.runReasonDialog(dialog);
    return dialog.confirmed() ? dialog.chosen() : QStringList();
}

// The references last as long as the station, but the labels pointer does not: startUp() replaces
// the object and close() destroys it, so callers should ask for the parts again rather than keep
// that pointer.
StationParts FinalClassificationStation::parts() {
    return {ctx_,      carcass_,    dropDowns_, identification_, commands_,       occurrences_,
            messages_, connection_, capture_,   devices_,        etiquetas_.get()};
}

// Workstation and company are found first because the device parameters are looked up by both. The
// automatic print box is ticked here since startUp() reads it when it decides which drop-down
// lists to hide.
void FinalClassificationStation::create() {
    ctx_.estacao = NomeEstacaoTrabalho();
    ctx_.empresa = EmpresaAtual(db_);
    ctx_.periferico = LeParametrizacaoPeriferico(db_, ctx_.empresa, ctx_.estacao);
    ctx_.terminalDif = ctx_.periferico.terminalDIF == 1;
    screen_.frame.setStationCaption(ctx_.terminalDif,
                                    QStringLiteral("Estação de Trabalho: ") + ctx_.estacao);
    screen_.controls.setChecked(StationControl::AutoPrintBox, true);
    // The foreground timer runs from the start; the start-up stops it when the company says so.
    screen_.timers.startTimer(StationTimer::Foreground);
}

// An exception at any step shows its message and skips the remaining steps of the try block, while
// what was already set stays. The order therefore decides how much of the station works after a
// failure.
void FinalClassificationStation::startUp() {
    try {
        // Stopped first so that no refresh fires over half-prepared state; it starts again only
        // near the end, so a start-up that fails before then leaves it stopped.
        screen_.timers.stopTimer(StationTimer::ListRefresh);
        carcass_.banda = station::Band(station::Band::Both);
        traceability_.open();
        capture_.clear();
        carcass_.endereco = QVariant();
        // The day comes from the database server's clock, so a workstation with a wrong clock
        // still works on the right slaughter day.
        ctx_.dataAbate = DataHoraServidor(db_);
        screen_.controls.setText(StationControl::SlaughterDate,
                                 ctx_.dataAbate.toString(kDateFormat));
        ctx_.utilizaPlanoArmazenagem = station::storagePlanOfLine(db_, ctx_.empresa, ctx_.dia());
        ctx_.tipoSequenciaAbate = ConfiguracaoGlobal(db_, QStringLiteral("TIPO_SEQUENCIA_ABATE"));
        ctx_.auditoria = auditoriaAtiva(db_);
        ctx_.ids.clear();
        ctx_.listasPorLote = station::showsLotLists(db_);
        // A missing sequence type ends the start-up here: the reader is not opened and the lists
        // are not read.
        if (ctx_.tipoSequenciaAbate.isNull() || ctx_.tipoSequenciaAbate.toString().isEmpty())
            throw AppError(QStringLiteral(
                "Atenção! Parâmetro \"Tipo Sequência Abate\" não informado nas configurações "
                "globais do sistema"));
        connection_.showConnected();
        // Any value but 0 means a terminal without a serial port: no reader is opened and there is
        // nothing to configure.
        if (ctx_.periferico.TerminalSemPortaSerial != 0) {
            screen_.controls.setEnabled(StationControl::ConfigureButton, false);
            screen_.frame.showStatus(StationStatus::Reader, true,
                                     QStringLiteral("Leitor: sem porta serial (leitura manual)"));
        } else {
            screen_.controls.setEnabled(StationControl::ConfigureButton, true);
            devices_.openReader([this](const QString& packet) {
                // A reader event has no caller to hand an error to.
                try {
                    serialPacket(packet);
                } catch (const db::DbError& e) {
                    // Only a database error puts the connection under suspicion; readPacket()
                    // calls check() before it decodes the next read.
                    connection_.suspect();
                    messages_.error(e.message());
                } catch (const AppError& e) {
                    messages_.error(e.message());
                }
            });
        }
        identification_.adjustBadgeField();
        ctx_.parametros = station::readStationParameters(db_, ctx_.empresa);
        // Missing parameters do not stop the start-up: after the message, the steps below go on
        // with the values the query returned.
        if (!ctx_.parametros.found)
            messages_.show(ctx_.semParametros(), 12);
        ctx_.solicitaSenhaClassFinal = ctx_.parametros.solicitaSenhaClassFinal;
        // create() left this timer running, so any value other than 1 has to stop it.
        if (ctx_.parametros.manterFocoClassFinal == 1)
            screen_.timers.startTimer(StationTimer::Foreground);
        else
            screen_.timers.stopTimer(StationTimer::Foreground);
        if (!screen_.controls.isChecked(StationControl::AutoPrintBox)) {
            for (StationControl list :
                 {StationControl::GenderList, StationControl::DestinationList,
                  StationControl::QualityList, StationControl::TypificationList})
                screen_.controls.setVisible(list, false);
            if (screen_.controls.isVisible(StationControl::AgePanel))
                screen_.controls.setVisible(StationControl::AgeList, false);
        }
        // Set before arrangeScreen(), which copies the panel's visibility into the layout.
        screen_.controls.setVisible(StationControl::AgePanel,
                                    ctx_.parametros.informarIdadeClassifFinal == 1);
        arrangeScreen();
        if (!dropDowns_.genderHere())
            screen_.controls.setVisible(StationControl::GenderList, false);
        // The ports are read before the selectors show them and before the labels are built on the
        // same printers.
        devices_.readPrinterPorts();
        devices_.showPrinters();
        // The drop-downs share carcass_, so the day's last badge is put there before they take
        // their defaults.
        lastBadge();
        dropDowns_.defaultsFromLastCarcass();
        // Without a carcass of the day to take the defaults from, the first save still needs
        // an address in the field.
        if (screen_.controls.isVisible(StationControl::AddressText) &&
            !dropDowns_.choices().enderecos.isOpen())
            dropDowns_.reloadAddresses();
        refresh_.refreshLists();
        refresh_.startReading();
        configurePanels();
        // Until this line has run for the first time, etiquetas_ is null and the label buttons do
        // nothing.
        etiquetas_ = std::make_unique<StationLabels>(
            db_, devices_.printers(), screen_.labels,
            [this](const QString& text, int size) { messages_.show(text, size); }, ctx_.empresa,
            ctx_.estacao);
        etiquetas_->ConfigurarImpressao(ctx_.parametros, ctx_.dia());
        // Only 0 leaves quality to the operator; any other value locks both the list and its text.
        const bool qualidadeManual = ctx_.parametros.utilizaClassAutoCarcaca == 0;
        screen_.controls.setEnabled(StationControl::QualityList, qualidadeManual);
        screen_.controls.setEnabled(StationControl::QualityText, qualidadeManual);
        screen_.timers.startTimer(StationTimer::ListRefresh);
        // Comes last, so a failure in the graphics packages leaves the reader, lists and timers
        // already working.
        etiquetas_->abrirPacotesGrf();
    } catch (const AppError& e) {
        messages_.show(e.message(), 12);
    } catch (const std::exception& e) {
        messages_.show(QString::fromStdString(e.what()), 12);
    }
    messages_.prepareOkSound();
    // Whatever path the start-up took, the next read goes to the badge field: a first Enter
    // anywhere else (a keyboard reader's) could press "&Sair".
    screen_.controls.focus(StationControl::BadgeField);
}

// Addressing needs both switches: utilizaEndClassFinal 1 with utilizaPlanoArmazenagem 0 shows the
// address fields, while 1 with 1 hides them. layout_ is rebuilt from its defaults, which clears
// the right-side values, so configurePanels() has to run after this.
void FinalClassificationStation::arrangeScreen() {
    const bool enderecamento =
        ctx_.parametros.utilizaEndClassFinal == 1 && ctx_.utilizaPlanoArmazenagem == 0;
    for (StationControl c :
         {StationControl::AddressCaption, StationControl::AddressText, StationControl::ChamberBox})
        screen_.controls.setVisible(c, enderecamento);
    screen_.controls.setVisible(StationControl::AddressList, false);
    layout_ = StationLayout();
    layout_.address = enderecamento;
    layout_.agePanel = screen_.controls.isVisible(StationControl::AgePanel);
    layout_.lotLists = ctx_.listasPorLote;
    screen_.frame.arrange(layout_);
}

// Adds the right side to the layout arrangeScreen() left. Mode 0 with occurrences 1 shows both
// panels and splits the side; mode 1 with occurrences 1 shows the occurrences alone; mode 1 with
// occurrences 0 hides the whole side.
void FinalClassificationStation::configurePanels() {
    const bool recentes = ctx_.parametros.modoClassificacaoFinal == 0;
    const bool ocorrencias = ctx_.parametros.utilizaApontamentoOcorrencia == 1;
    screen_.controls.setVisible(StationControl::RecentPanel, recentes);
    screen_.controls.setVisible(StationControl::OccurrencePanel, ocorrencias);
    screen_.controls.setVisible(StationControl::RightSide, recentes || ocorrencias);
    // pressButton() tests this visibility, so hiding the button also blocks a reversal asked for
    // in another way.
    screen_.controls.setVisible(StationControl::ReversalButton, recentes);
    layout_.rightSide = recentes || ocorrencias;
    layout_.splitRight = recentes && ocorrencias;
    screen_.frame.arrange(layout_);
    if (ocorrencias)
        occurrences_.start();
}

// When the day has no badge yet, carcass_.cracha keeps the value it had.
void FinalClassificationStation::lastBadge() {
    if (const auto cracha =
            station::lastBadge(db_, ctx_.dia(), ctx_.terminalDif, ctx_.empresa, ctx_.porEmpresa()))
        carcass_.cracha = *cracha;
}

// Dropping the labels makes etiquetas_ null, so later label buttons and printer changes pass it
// by. It is also harmless when the start-up failed before creating them.
void FinalClassificationStation::close() {
    refresh_.stopReading();
    traceability_.close();
    etiquetas_.reset();
    devices_.closeReader();
}

// identification_ is not given capture_, so it is told with each character whether a command code
// is being typed.
std::optional<QChar> FinalClassificationStation::badgeCharacter(QChar c) {
    return identification_.badgeCharacter(c, capture_.capturing());
}

// The selectors are shown again even when there are no labels to tell about the change.
void FinalClassificationStation::printerSelected(int selector, const QString& porta) {
    if (etiquetas_)
        etiquetas_->portaAlterada(selector, porta);
    devices_.showPrinters();
}

// Button events are checked against the screen here, so a disabled Save or a hidden Reversal does
// nothing. The save goes through saves_, which may be a receiver given to the constructor instead
// of saver_.
void FinalClassificationStation::pressButton(StationButton button) {
    switch (button) {
        case StationButton::Save:
            if (screen_.controls.isEnabled(StationControl::SaveButton))
                saves_.requestSave();
            break;
        case StationButton::Configure:
            devices_.configureReader();
            break;
        case StationButton::LastLabel:
            if (etiquetas_)
                etiquetas_->ultimaEtiqueta(carcass_.cracha, carcass_.banda);
            break;
        case StationButton::BlankLabel:
            if (etiquetas_)
                etiquetas_->etiquetaBranco();
            break;
        case StationButton::SecondCopy:
            if (etiquetas_)
                etiquetas_->abrirSegundaVia();
            break;
        case StationButton::LoadGraphics:
            if (etiquetas_)
                etiquetas_->carregarGrf();
            break;
        case StationButton::Reversal:
            if (screen_.controls.isVisible(StationControl::ReversalButton))
                reversal_.reverse();
            break;
    }
}

// The connection is checked before anything is decoded, since both a command and a badge may need
// the database. An ignored packet or one with an empty key ends without a sound.
void FinalClassificationStation::readPacket(const QString& packet) {
    connection_.check();
    const station::SerialBadge b = station::readSerialBadge(
        packet, ctx_.metodo(), ctx_.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    if (b.ignored)
        return;
    // Handled before the focus test, so a command read works whichever control has the focus.
    if (b.command) {
        commands_.execute(b.commandText);
        return;
    }
    if (b.key.isEmpty())
        return;
    // With the focus in the badge field, identification_ may end the read by returning false.
    // Elsewhere only a six-character code goes on, and it skips the identification.
    if (screen_.controls.focused() == StationControl::BadgeField) {
        if (!identification_.readerBadge(b))
            return;
    } else if (!station::sixCharacterCode(b.key)) {
        // The badge field did not have the focus: the read is not taken, and the operator must
        // hear it rather than find out carcasses later; the next read goes to the field.
        screen_.frame.playErrorSound();
        screen_.controls.focus(StationControl::BadgeField);
        return;
    }
    commands_.sixCharacterCode(b.key);
}
