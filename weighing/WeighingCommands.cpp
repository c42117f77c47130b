/*
 * Turns key presses and typed command codes into actions on the station. A key goes first to the
 * capture, which may swallow it, hand back a finished code for execute(), or pass it on to the
 * shortcuts. Shortcuts and codes end in the same button presses and the same manual toggle, while
 * the occurrence panel's commands come only from codes. The parts are references and callbacks, so
 * a changed date lands in the context shared with the station.
 */
#include "weighing/WeighingCommands.h"

#include <QtCore/qnamespace.h>

#include "session/SharedRoutines.h"
#include "station/BadgeEntry.h"
#include "station/CommandCode.h"
#include "station/StationContext.h"
#include "station/StationOccurrences.h"
#include "station/StationView.h"

namespace weighing {

// Does nothing unless the box is both enabled and visible, so neither F2 nor a code can switch a
// mode the operator could not switch by hand. The entry is told after the box has its new state.
void WeighingCommands::toggleManual() {
    StationControls& controls = p_.controls;
    if (!controls.isEnabled(StationControl::ManualBox) ||
        !controls.isVisible(StationControl::ManualBox))
        return;
    controls.setChecked(StationControl::ManualBox, !controls.isChecked(StationControl::ManualBox));
    p_.entry.manualSwitched();
}

bool WeighingCommands::key(const StationKey& k) {
    const bool enter = k.key == Qt::Key_Return || k.key == Qt::Key_Enter;
    // The capture must see the key before the shortcuts do: a key that belongs to a code being
    // typed would otherwise also act as a shortcut or reach the focused control.
    switch (p_.capture.key(k.text, enter)) {
        case station::CommandCapture::Result::Swallowed:
            return true;
        case station::CommandCapture::Result::Execute:
            execute(p_.capture.takeCode());
            return true;
        case station::CommandCapture::Result::PassOn:
            break;
    }
    if (k.key == Qt::Key_F2) {
        toggleManual();
        return true;
    }
    if (k.key == Qt::Key_F9) {
        p_.press(StationButton::Save);
        return true;
    }
    if (k.key == Qt::Key_D && k.ctrl && k.shift) {
        changeSlaughterDate();
        return true;
    }
    return false;
}

void WeighingCommands::execute(const QString& code) {
    StationControls& controls = p_.controls;
    // "&Sair" comes first; the other codes of its group are the classification station's.
    if (code.mid(1).startsWith(QLatin1String("ALTS"))) {
        // Returning at once keeps the rest of the code from being tried against a station that has
        // been told to close.
        p_.close();
        return;
    }
    switch (station::firstGroupCommand(code)) {
        case station::FirstCommand::Configure:
            p_.press(StationButton::Configure);
            break;
        case station::FirstCommand::LastLabel:
            p_.press(StationButton::LastLabel);
            break;
        case station::FirstCommand::SecondCopy:
            p_.press(StationButton::SecondCopy);
            break;
        case station::FirstCommand::ToggleManual:
            toggleManual();
            break;
        case station::FirstCommand::ToggleAutoPrint:
            if (controls.isEnabled(StationControl::AutoPrintBox))
                controls.setChecked(StationControl::AutoPrintBox,
                                    !controls.isChecked(StationControl::AutoPrintBox));
            break;
        case station::FirstCommand::Save:
            if (controls.isEnabled(StationControl::SaveButton))
                p_.press(StationButton::Save);
            break;
        default:  // the classification station's drop-downs and blank label
            break;
    }

    StationOccurrences& occurrences = p_.occurrences;
    // The same code is also tried against the second group, whatever the first made of it; a code
    // has to fall through both switches to have no effect.
    const station::SecondGroup second = station::secondGroupCommand(code);
    const bool painel = controls.isVisible(StationControl::OccurrencePanel);
    switch (second.command) {
        // The mode is set only when it really changes and the panel shows, so repeating the same
        // code does nothing.
        case station::SecondCommand::DeleteModeOn:
            if (painel && !occurrences.deleteMode())
                occurrences.setDeleteMode(true);
            break;
        case station::SecondCommand::DeleteModeOff:
            if (painel && occurrences.deleteMode())
                occurrences.setDeleteMode(false);
            break;
        case station::SecondCommand::ChooseBand:
            occurrences.chooseBand(second.argument);
            break;
        case station::SecondCommand::OccurrenceByCode:
            occurrences.byCode(second.argument);
            break;
        case station::SecondCommand::FocusBadge:
            controls.focus(StationControl::BadgeField);
            break;
        case station::SecondCommand::Identifier:
            break;
    }
}

// A cancelled or blank answer leaves the date as it was.
void WeighingCommands::changeSlaughterDate() {
    const std::optional<QString> resposta =
        p_.prompts.askText(QStringLiteral("Alteração Data Abate"), QStringLiteral("Data Abate:"));
    if (!resposta || resposta->trimmed().isEmpty())
        return;
    const QDate data = QDate::fromString(resposta->trimmed(), QStringLiteral("dd/MM/yyyy"));
    // A date that cannot be read, such as "31/02/2024", does not cancel the change: the value from
    // DataHoraServidor is taken instead. A valid one is stored at midnight.
    p_.ctx.dataAbate = data.isValid() ? QDateTime(data, QTime(0, 0)) : DataHoraServidor(p_.ctx.db);
    // The field shows the date actually taken, which may differ from what was typed. The callback
    // runs last, when context and field already agree.
    p_.controls.setText(StationControl::SlaughterDate,
                        p_.ctx.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    p_.dateChanged();
}

}  // namespace weighing
