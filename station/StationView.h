#pragma once
// What the final-classification station's logic needs from its screen, in a few small parts:
// each of the station's collaborators is handed only the parts it uses. The window implements
// them all (StationView); tests implement them with a recording fake. Every rule lives on the
// logic's side: the view only shows, hides, focuses, asks and reports.

#include <QList>
#include <QString>
#include <optional>

#include "station/StationLabelView.h"
#include "station/StationLists.h"

class DeviceWarnings;
class DisqualificationReasons;
class OccurrenceList;
class ReferenceList;
struct PortSettings;

// The station's controls the logic refers to.
enum class StationControl {
    BadgeField,       // "<F3> Crachá Identificador"
    ManualBox,        // "<F2> Manual"
    AutoPrintBox,     // "<F4> Impressão Automática"
    SaveButton,       // "<F9> &Grava e Imprime"
    ConfigureButton,  // "&Configurar"
    ReversalButton,   // "Estornar"
    GenderCaption,
    GenderText,
    GenderList,
    DestinationText,
    DestinationList,
    QualityText,
    QualityList,
    TypificationText,
    TypificationList,
    AgePanel,
    AgeText,
    AgeList,
    AddressCaption,
    AddressText,
    AddressList,
    ChamberBox,
    LotNumber,          // "Número" in "Lote"
    LotSequence,        // "Sequência" in "Lote"
    SlaughterSequence,  // "Sequencial Abate"
    LastSequence,       // "Última Sequência Classificada"
    SlaughterDate,      // "Data do Abate"
    PrinterCaption,
    FirstPrinter,  // the selectors under "Impressão Simultânea"
    SecondPrinter,
    ListPanel,        // "Classificado" / "A Classificar"
    RecentPanel,      // "Carcaças Classificadas"
    OccurrencePanel,  // "Ocorrências Qualidade"
    RightSide,
    BandBox,         // "<F12>Banda"
    OccurrenceList,  // "<ALT+F12>Ocorrência"
    Other,           // any control the logic has no name for
};

enum class StationTimer { ListRefresh, Foreground, AutoClose, BadgeGuard };

// How the badge field looks (AjustaCampoCracha).
struct BadgeFieldStyle {
    bool white = false;  // white background; else the button face
    int fontSize = 35;
    bool redText = false;
    bool readOnly = false;
    int height = 0;  // 0: unchanged
};

// Which parts of the screen the company's switches leave on it; the window works out where
// everything goes and how large the station is.
struct StationLayout {
    bool address = false;     // the cold-chamber address fields
    bool agePanel = false;    // the age panel
    bool lotLists = false;    // the per-lot lists under the classification
    bool rightSide = true;    // the recent carcasses or the occurrences, or both
    bool splitRight = false;  // both of them: each takes half of the right-hand side

    bool operator==(const StationLayout&) const = default;
};

// The "Câmara:" box: the chamber of the address in the list and how full it is on the day.
// Closed (nothing to show) when the list has no current address.
struct ChamberTotals {
    bool open = false;
    QString camara;  // NUMERO_CAMARA - DESCRICAO
    double capacidade = 0;
    double enderecado = 0;  // halves count one half each under per-half work
    double restante = 0;

    bool operator==(const ChamberTotals&) const = default;
};

// What the status strip reports on.
// Traceability shows only where the installation keeps its sends in the outbox.
enum class StationStatus { Reader, FirstPrinter, SecondPrinter, Database, Traceability };

// The controls: shown, enabled, checked, their texts and the focus.
class StationControls {
  public:
    virtual ~StationControls() = default;
    virtual void setVisible(StationControl control, bool visible) = 0;
    virtual bool isVisible(StationControl control) const = 0;
    virtual void setEnabled(StationControl control, bool enabled) = 0;
    virtual bool isEnabled(StationControl control) const = 0;
    // Check boxes; setting the state never runs the box's click.
    virtual void setChecked(StationControl control, bool checked) = 0;
    virtual bool isChecked(StationControl control) const = 0;
    virtual void setText(StationControl control, const QString& text) = 0;
    virtual QString text(StationControl control) const = 0;
    virtual void focus(StationControl control) = 0;
    virtual StationControl focused() const = 0;
    // Visible and enabled, so focus() would take.
    virtual bool canFocus(StationControl control) const = 0;
};

// The drop-downs' rows, the lot lists, the recent carcasses and the pending occurrences.
class StationListView {
  public:
    virtual ~StationListView() = default;
    // A drop-down shows the list's rows and sits on its current row.
    virtual void showList(StationControl control, const ReferenceList& list) = 0;
    virtual void showLotLists(const QList<LotCount>& classified,
                              const QList<LotCount>& toClassify) = 0;
    // The recent carcasses with the highlighted row.
    virtual void showRecent(const QList<RecentCarcass>& rows, int currentRow) = 0;
    virtual int recentRow() const = 0;
    virtual void showOccurrences(const OccurrenceList& list) = 0;
    virtual int occurrenceRow() const = 0;
    virtual void setDeleteModeLook(bool on) = 0;
    virtual void showChamberTotals(const ChamberTotals& totals) = 0;
};

class StationTimerView {
  public:
    virtual ~StationTimerView() = default;
    virtual void startTimer(StationTimer timer) = 0;
    virtual void stopTimer(StationTimer timer) = 0;
    virtual bool isTimerActive(StationTimer timer) const = 0;
};

// Messages and the questions the station asks the operator.
class StationPrompts {
  public:
    virtual ~StationPrompts() = default;
    // Modal message in large type (MostraMensagem).
    virtual void showMessage(const QString& text, int fontSize) = 0;
    // The message form with its text panel, modal; closes itself when the auto-close timer
    // fires (the caller starts it first).
    virtual void showFormMessage(const QString& text, int fontSize) = 0;
    // The message form's panel: the text word-wrapped at font size 12, waiting for OK.
    virtual void showPanelMessage(const QString& text) = 0;
    // The message form asking a question with OK and "&Cancelar"; true when confirmed.
    virtual bool askConfirmation(const QString& question) = 0;
    // Presses the confirm button of the message form on screen, if any.
    virtual void closeFormMessage() = 0;
    // The platform's standard error box.
    virtual void showError(const QString& text) = 0;
    // The message form with the printer ports; empty when cancelled.
    virtual QString askPrinterPort(const QString& prompt) = 0;
    // The login dialog: the confirmed user name, nothing when cancelled or refused.
    virtual std::optional<QString> askLogin() = 0;
    // A text box (caption, prompt); nothing when cancelled.
    virtual std::optional<QString> askText(const QString& caption, const QString& prompt) = 0;
    // The reader's port settings dialog; false when cancelled.
    virtual bool editPortSettings(PortSettings& settings) = 0;
    // The message form, the login or the label dialogs are showing.
    virtual bool modalDialogShowing() const = 0;
    // The disqualification reason dialog over its logic, modal: returns once it closed.
    virtual void runReasonDialog(DisqualificationReasons& dialog) = 0;
};

// The station's frame: its caption, layout, badge field look, sounds, status strip and the
// device warnings.
class StationFrame {
  public:
    virtual ~StationFrame() = default;
    virtual void styleBadgeField(const BadgeFieldStyle& style) = 0;
    virtual void setStationCaption(bool dif, const QString& hint) = 0;
    virtual void arrange(const StationLayout& layout) = 0;
    virtual void bringToFront() = 0;
    virtual void repaintNow() = 0;
    virtual DeviceWarnings& deviceWarnings() = 0;
    // The OK sound: whether the file is there (the player is then enabled), and playing it.
    virtual bool prepareOkSound() = 0;
    virtual void playOkSound() = 0;
    // The strip at the station's foot: the state of each thing the line depends on, in words
    // the operator reads from the line, updated whenever it changes.
    virtual void showStatus(StationStatus what, bool ok, const QString& text) = 0;
    virtual void beep() = 0;
    // A read the station could not take (the badge field did not have the focus).
    virtual void playErrorSound() = 0;
    virtual void clearClipboardText() = 0;
    virtual void closeStation() = 0;
};

// The parts of the screen, each perhaps its own object.
struct StationScreen {
    StationControls& controls;
    StationListView& lists;
    StationTimerView& timers;
    StationPrompts& prompts;
    StationFrame& frame;
    StationLabelView& labels;
};

// The whole screen in one object, with the label commands' part.
class StationView : public StationLabelView,
                    public StationControls,
                    public StationListView,
                    public StationTimerView,
                    public StationPrompts,
                    public StationFrame {};
