/*
 * Joins the parts of the final-classification station around one shared context, carcass and view,
 * and passes operator and reader events on to them. create() has to run before startUp(), since
 * the station name, company and peripheral settings it stores feed the start-up's queries.
 * startUp() then reads the parameters, opens the reader, arranges the screen and builds the label
 * object. A packet given to readPacket() ends as a command, a badge or a six-character code, while
 * pressButton() serves the buttons. The label object exists only between a start-up that got that
 * far and close(), so its users test it first.
 */
#include "station/logic/FinalClassificationStation.h"

#include "db/AppError.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "devices/ReaderPort.h"
#include "host/session/SharedRoutines.h"
#include "host/session/WorkstationName.h"
#include "station/logic/BadgeText.h"
#include "station/logic/CommandCode.h"
#include "station/logic/StationQueries.h"

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

}  // namespace

// saves_ is the caller's SaveRequest when one is passed, else the station's own saver_;
// identification_, commands_ and the Save button all go through it, so a replacement receives
// every save they ask for. saver_ and identification_ are handed each other, so neither
// constructor may call into the other part. etiquetas_ is still null here.
FinalClassificationStation::FinalClassificationStation(
    db::Database& db, StationView& view,
    std::shared_ptr<labels::TextDocumentPrinter> defaultPrinter, SaveRequest* saves)
    : db_(db),
      view_(view),
      ctx_(db),
      messages_(view, view, view),
      connection_(db, view),
      devices_(ctx_, view, view, view, std::move(defaultPrinter)),
      refresh_(ctx_, {view, view, view, view, view}),
      dropDowns_(ctx_, carcass_, view, view, view),
      saver_({ctx_, carcass_, view, view, dropDowns_, identification_, messages_, connection_,
              refresh_, capture_, etiquetas_}),
      saves_(saves ? *saves : saver_),
      identification_(ctx_, carcass_, {view, view, view, view, view}, dropDowns_, messages_,
                      connection_, saves_),
      occurrences_(carcass_.ocorrencias, view, view, dropDowns_, messages_),
      commands_(ctx_, view, view, capture_, {dropDowns_, occurrences_, identification_, saves_},
                [this](StationButton button) { buttonPressed(button); }) {}

FinalClassificationStation::~FinalClassificationStation() = default;

void FinalClassificationStation::create() {
    ctx_.estacao = NomeEstacaoTrabalho();
    ctx_.empresa = EmpresaAtual(db_);
    ctx_.periferico = LeParametrizacaoPeriferico(db_, ctx_.empresa, ctx_.estacao);
    // Only the value 1 makes this a final-inspection terminal. The flag also narrows the search in
    // lastBadge().
    ctx_.terminalDif = ctx_.periferico.terminalDIF == 1;
    view_.setStationCaption(ctx_.terminalDif,
                            QStringLiteral("Estação de Trabalho: ") + ctx_.estacao);
    // startUp() hides the selection lists when this box is unticked, so ticking it here keeps them
    // on screen.
    view_.setChecked(StationControl::AutoPrintBox, true);
    // The foreground timer runs from the start; the start-up stops it when the company says so.
    view_.startTimer(StationTimer::Foreground);
}

void FinalClassificationStation::startUp() {
    try {
        // Stopped first and restarted as the last step of the try block: if any step in between
        // throws, the remaining ones are skipped and the list refresh stays off.
        view_.stopTimer(StationTimer::ListRefresh);
        carcass_.banda = QStringLiteral("AB");
        // The traceability service's check opens here once the service client exists.
        capture_.clear();
        carcass_.endereco = QVariant();
        ctx_.dataAbate = DataHoraServidor(db_);
        view_.setText(StationControl::SlaughterDate, ctx_.dataAbate.toString(kDateFormat));
        ctx_.utilizaPlanoArmazenagem = station::storagePlanOfLine(db_, ctx_.empresa, ctx_.dia());
        ctx_.tipoSequenciaAbate = ConfiguracaoGlobal(db_, QStringLiteral("TIPO_SEQUENCIA_ABATE"));
        // Checked before the reader is opened, so without this setting the start-up ends with no
        // reader callback registered and no station parameters read.
        if (ctx_.tipoSequenciaAbate.isNull() || ctx_.tipoSequenciaAbate.toString().isEmpty())
            throw AppError(QStringLiteral(
                "Atenção! Parâmetro \"Tipo Sequência Abate\" não informado nas configurações "
                "globais do sistema"));
        connection_.showConnected();
        if (ctx_.periferico.TerminalSemPortaSerial != 0) {
            view_.setEnabled(StationControl::ConfigureButton, false);
            view_.showStatus(StationStatus::Reader, true,
                             QStringLiteral("Leitor: sem porta serial (leitura manual)"));
        } else {
            view_.setEnabled(StationControl::ConfigureButton, true);
            // The callback keeps a pointer to this station, so it must not run once the station is
            // gone; close() closes the reader.
            devices_.openReader([this](const QString& packet) {
                // A reader event has no caller to hand an error to.
                try {
                    serialPacket(packet);
                } catch (const db::DbError& e) {
                    // Only a database error casts doubt on the connection; an AppError is just
                    // shown to the operator.
                    connection_.suspect();
                    messages_.error(e.message());
                } catch (const AppError& e) {
                    messages_.error(e.message());
                }
            });
        }
        identification_.adjustBadgeField();
        ctx_.parametros = station::readStationParameters(db_, ctx_.empresa);
        // Missing parameters do not stop the start-up: after the message it goes on with the
        // values the read returned.
        if (!ctx_.parametros.found)
            messages_.show(ctx_.semParametros(), 12);
        ctx_.solicitaSenhaClassFinal = ctx_.parametros.solicitaSenhaClassFinal;
        if (ctx_.parametros.manterFocoClassFinal == 1)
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
        // Must come before arrangeScreen(), which reads this visibility back to fill
        // layout_.agePanel.
        view_.setVisible(StationControl::AgePanel, ctx_.parametros.informarIdadeClassifFinal == 1);
        arrangeScreen();
        if (!dropDowns_.genderHere())
            view_.setVisible(StationControl::GenderList, false);
        // The ports are read before the label object is built further down, as that object
        // receives devices_.printers().
        devices_.readPrinterPorts();
        devices_.showPrinters();
        lastBadge();
        dropDowns_.defaultsFromLastCarcass();
        refresh_.refreshLists();
        configurePanels();
        etiquetas_ = std::make_unique<StationLabels>(
            db_, devices_.printers(), view_,
            [this](const QString& text, int size) { messages_.show(text, size); }, ctx_.empresa,
            ctx_.estacao);
        etiquetas_->ConfigurarImpressao(ctx_.parametros, ctx_.dia());
        // With 0 the operator enters the quality by hand; with any other value both quality
        // controls are disabled.
        const bool qualidadeManual = ctx_.parametros.utilizaClassAutoCarcaca == 0;
        view_.setEnabled(StationControl::QualityList, qualidadeManual);
        view_.setEnabled(StationControl::QualityText, qualidadeManual);
        view_.startTimer(StationTimer::ListRefresh);
    } catch (const AppError& e) {
        messages_.show(e.message(), 12);
    } catch (const std::exception& e) {
        messages_.show(QString::fromStdString(e.what()), 12);
    }
    // The label layout's graphics packages are listed here once GRF upload exists.
    messages_.prepareOkSound();
    // Whatever path the start-up took, the next read goes to the badge field: a first Enter
    // anywhere else (a keyboard reader's) could press "&Sair".
    view_.focus(StationControl::BadgeField);
}

void FinalClassificationStation::arrangeScreen() {
    // The address controls need both conditions: parameter 1 with storage plan 0 shows them, while
    // parameter 1 with plan 1 hides them.
    const bool enderecamento =
        ctx_.parametros.utilizaEndClassFinal == 1 && ctx_.utilizaPlanoArmazenagem == 0;
    for (StationControl c :
         {StationControl::AddressCaption, StationControl::AddressText, StationControl::ChamberBox})
        view_.setVisible(c, enderecamento);
    view_.setVisible(StationControl::AddressList, false);
    // Starting from a fresh layout also clears rightSide and splitRight, so configurePanels() has
    // to run afterwards to set them again.
    layout_ = StationLayout();
    layout_.address = enderecamento;
    layout_.agePanel = view_.isVisible(StationControl::AgePanel);
    layout_.lotLists = station::showsLotLists(db_);
    view_.arrange(layout_);
}

// The right side shows when either panel is in use and is split only for both. Mode 0 with
// occurrences 1 gives rightSide and splitRight true; mode 2 with occurrences 1 gives rightSide
// true and splitRight false.
void FinalClassificationStation::configurePanels() {
    const bool recentes = ctx_.parametros.modoClassificacaoFinal == 0;
    const bool ocorrencias = ctx_.parametros.utilizaApontamentoOcorrencia == 1;
    view_.setVisible(StationControl::RecentPanel, recentes);
    view_.setVisible(StationControl::OccurrencePanel, ocorrencias);
    view_.setVisible(StationControl::RightSide, recentes || ocorrencias);
    view_.setVisible(StationControl::ReversalButton, recentes);
    layout_.rightSide = recentes || ocorrencias;
    layout_.splitRight = recentes && ocorrencias;
    view_.arrange(layout_);
    // The occurrence part is started only when its panel is shown.
    if (ocorrencias)
        occurrences_.start();
}

// Restores the badge that the last-label button prints from; when the query finds none,
// carcass_.cracha keeps its value.
void FinalClassificationStation::lastBadge() {
    if (const auto cracha =
            station::lastBadge(db_, ctx_.dia(), ctx_.terminalDif, ctx_.empresa, ctx_.porEmpresa()))
        carcass_.cracha = *cracha;
}

void FinalClassificationStation::close() {
    // The traceability service's check closes here once the service client exists.
    etiquetas_.reset();
    devices_.closeReader();
}

std::optional<QChar> FinalClassificationStation::badgeCharacter(QChar c) {
    return identification_.badgeCharacter(c, capture_.capturing());
}

void FinalClassificationStation::printerSelected(int selector, const QString& porta) {
    if (etiquetas_)
        etiquetas_->portaAlterada(selector, porta);
    devices_.showPrinters();
}

void FinalClassificationStation::pressButton(StationButton button) {
    switch (button) {
        case StationButton::Save:
            // A disabled Save button blocks the save here too, whatever called this method.
            if (view_.isEnabled(StationControl::SaveButton))
                saves_.requestSave();
            break;
        case StationButton::Configure:
            devices_.configureReader();
            break;
        case StationButton::LastLabel:
            // Null when the start-up failed before building the labels, or after close(); the
            // press then does nothing.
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
    }
}

void FinalClassificationStation::readPacket(const QString& packet) {
    connection_.check();
    const station::SerialBadge b = station::readSerialBadge(
        packet, ctx_.metodo(), ctx_.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    if (b.ignored)
        return;
    if (b.command) {
        // Commands are obeyed whichever control has the focus, unlike badges.
        commands_.execute(b.commandText);
        return;
    }
    if (b.key.isEmpty())
        return;
    if (view_.focused() == StationControl::BadgeField) {
        // A refused badge ends the read; an accepted one goes on to the six-character check below
        // with the same key.
        if (!identification_.readerBadge(b))
            return;
    } else if (!station::sixCharacterCode(b.key)) {
        // The badge field did not have the focus: the read is not taken, and the operator must
        // hear it rather than find out carcasses later; the next read goes to the field.
        view_.playErrorSound();
        view_.focus(StationControl::BadgeField);
        return;
    }
    // Reached by an accepted badge, or by a six-character code read while the focus was elsewhere.
    commands_.sixCharacterCode(b.key);
}
