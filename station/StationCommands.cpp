/*
 * Translates keystrokes and scanned codes into actions on the station's controls, drop-downs,
 * occurrences and save. Function keys act at once in key; other keys go to the capture, which
 * gathers a code and hands it to execute when complete. There a code is read twice, first for a
 * command or selection and then, with what that left of it, for occurrences, focus or an
 * identifier. Six-character codes and the change of slaughter date have their own paths.
 */
#include "station/StationCommands.h"

#include <QtCore/qnamespace.h>

#include "session/SharedRoutines.h"
#include "station/BadgeText.h"
#include "station/CommandCode.h"
#include "station/SaveRequest.h"
#include "station/StationContext.h"
#include "station/StationDropDowns.h"
#include "station/StationIdentification.h"
#include "station/StationOccurrences.h"

// The box is changed first, so modeSwitch finds it in its new state.
void StationCommands::toggleCheck(StationControl box) {
    controls_.setChecked(box, !controls_.isChecked(box));
    parts_.identification.modeSwitch(box);
}

// Returns true when the key has been dealt with and must go no further. Function keys are tested
// before the capture, so they never become part of a code.
bool StationCommands::key(const StationKey& k) {
    StationDropDowns& dropDowns = parts_.dropDowns;
    if (k.key == Qt::Key_F4) {
        toggleCheck(StationControl::AutoPrintBox);
        return true;
    }
    if (k.key == Qt::Key_D && k.ctrl && k.shift) {
        changeSlaughterDate();
        return true;
    }
    switch (k.key) {
        case Qt::Key_F2:
            toggleCheck(StationControl::ManualBox);
            return true;
        case Qt::Key_F9:
            press_(StationButton::Save);
            return true;
        case Qt::Key_F3:
            // The key is swallowed even when the badge field cannot take the focus.
            if (controls_.canFocus(StationControl::BadgeField))
                controls_.focus(StationControl::BadgeField);
            return true;
        case Qt::Key_F5:
            dropDowns.toggle(StationControl::GenderList);
            return true;
        case Qt::Key_F6:
            dropDowns.toggle(StationControl::DestinationList);
            return true;
        case Qt::Key_F7:
            dropDowns.toggle(StationControl::TypificationList);
            return true;
        case Qt::Key_F8:
            // With the automatic classification at 2 the quality list does not open, but the key
            // is still consumed. F11 does the same when addresses are not used here.
            if (ctx_.parametros.utilizaClassAutoCarcaca != 2)
                dropDowns.toggle(StationControl::QualityList);
            return true;
        case Qt::Key_F11:
            if (ctx_.parametros.utilizaEndClassFinal == 1)
                dropDowns.toggle(StationControl::AddressList);
            return true;
        case Qt::Key_F12:
            if (controls_.isVisible(StationControl::OccurrencePanel)) {
                // The band box gets the focus first in both cases; with Alt it then moves on to
                // the occurrence list.
                controls_.focus(StationControl::BandBox);
                if (k.alt)
                    controls_.focus(StationControl::OccurrenceList);
            }
            return true;
        case Qt::Key_F10:
            // F10 is swallowed only when the age panel is there to take it.
            if (!controls_.isVisible(StationControl::AgePanel))
                return false;
            dropDowns.toggle(StationControl::AgeList);
            return true;
        default:
            break;
    }
    const bool enter = k.key == Qt::Key_Return || k.key == Qt::Key_Enter;
    switch (capture_.key(k.text, enter)) {
        case station::CommandCapture::Result::Swallowed:
            return true;
        case station::CommandCapture::Result::Execute:
            execute(capture_.takeCode());
            return true;
        case station::CommandCapture::Result::PassOn:
            break;
    }
    // A digit typed anywhere is the start of a badge.
    if (k.text.size() == 1 && k.text.at(0).isDigit() &&
        controls_.focused() != StationControl::BadgeField)
        controls_.focus(StationControl::BadgeField);
    // False even after the focus has moved, so that the digit itself is not swallowed.
    return false;
}

// A selection in the first group shortens the code through codeAfterSelection, and the second
// group reads the remainder, so one scan can both open a list and choose its row. Commands that
// leave the code alone pass it whole to the second group.
void StationCommands::execute(const QString& codigo) {
    StationDropDowns& dropDowns = parts_.dropDowns;
    QString code = codigo;
    const station::FirstCommand first = station::firstGroupCommand(code);
    switch (first) {
        case station::FirstCommand::None:
            break;
        case station::FirstCommand::Configure:
            press_(StationButton::Configure);
            break;
        case station::FirstCommand::LastLabel:
            press_(StationButton::LastLabel);
            break;
        case station::FirstCommand::BlankLabel:
            press_(StationButton::BlankLabel);
            break;
        case station::FirstCommand::SecondCopy:
            press_(StationButton::SecondCopy);
            break;
        case station::FirstCommand::ToggleManual:
            // A scanned code cannot change a box that is disabled; the same holds for automatic
            // printing and saving below.
            if (controls_.isEnabled(StationControl::ManualBox))
                toggleCheck(StationControl::ManualBox);
            break;
        case station::FirstCommand::ToggleAutoPrint:
            if (controls_.isEnabled(StationControl::AutoPrintBox))
                toggleCheck(StationControl::AutoPrintBox);
            break;
        case station::FirstCommand::Save:
            if (controls_.isEnabled(StationControl::SaveButton))
                parts_.saves.requestSave();
            break;
        case station::FirstCommand::SelectGender:
            if (controls_.canFocus(StationControl::GenderList)) {
                // The code is shortened only if genderHere holds and either the gender list is
                // hidden or automatic printing is on. With the list visible and printing off, the
                // second group gets the whole code. The selection itself runs in both cases.
                if (dropDowns.genderHere() && !(controls_.isVisible(StationControl::GenderList) &&
                                                !controls_.isChecked(StationControl::AutoPrintBox)))
                    code = station::codeAfterSelection(code, first);
                dropDowns.select(first);
            }
            break;
        case station::FirstCommand::SelectAge:
            // With the panel hidden neither the selection nor the shortening happens, so the
            // second group sees the code as scanned.
            if (controls_.isVisible(StationControl::AgePanel)) {
                code = station::codeAfterSelection(code, first);
                dropDowns.select(first);
            }
            break;
        case station::FirstCommand::SelectAddress:
            if (ctx_.parametros.utilizaEndClassFinal == 1) {
                code = station::codeAfterSelection(code, first);
                dropDowns.select(first);
            }
            break;
        default:  // destination, typification, quality
            code = station::codeAfterSelection(code, first);
            dropDowns.select(first);
            break;
    }

    StationOccurrences& occurrences = parts_.occurrences;
    const station::SecondGroup second = station::secondGroupCommand(code);
    const bool painel = controls_.isVisible(StationControl::OccurrencePanel);
    switch (second.command) {
        case station::SecondCommand::DeleteModeOn:
            // The mode is set only when it really changes, so repeating the same code has no
            // further effect.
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
            controls_.focus(StationControl::BadgeField);
            return;
        case station::SecondCommand::Identifier:
            // A code that chose a row in one scan is done with the drop-down: the next scan is
            // the carcass's badge.
            if (dropDowns.selectIdentifier(second.argument))
                controls_.focus(StationControl::BadgeField);
            break;
    }
}

// Takes an action character and an identifier from the key; a key that does not parse is ignored.
// Actions 1 to 4 show the description of the row with that identifier, which SaveRules later turns
// back into a key from the field's text.
void StationCommands::sixCharacterCode(const QString& key) {
    const auto code = station::sixCharacterCode(key);
    if (!code)
        return;
    // Overwrites the field whatever the lookup brings: a null description leaves it empty, which
    // the save then treats as not informed.
    const auto show = [&](StationControl field, const char* table, const char* keyColumn) {
        controls_.setText(
            field, BuscaCampo(ctx_.db, QString::fromLatin1(table), QStringLiteral("DESCRICAO"),
                              QString::fromLatin1(keyColumn), code->identifier)
                       .toString());
    };
    switch (code->action.unicode()) {
        case '1':
            show(StationControl::GenderText, "ZELTA_PEC.ESPECIE_GADO", "ID_ESPECIE_GADO");
            break;
        case '2':
            show(StationControl::DestinationText, "ZELTA_PEC.TIPIFICACAO_GADO",
                 "ID_TIPIFICACAO_GADO");
            break;
        case '3':
            show(StationControl::QualityText, "ZELTA_PEC.QUALIDADE_CARCACA",
                 "ID_QUALIDADE_CARCACA");
            break;
        case '4':
            show(StationControl::TypificationText, "ZELTA_PEC.TIPIFICACAO_CARCACA",
                 "ID_TIPIFICACAO_CARCACA");
            break;
        case '9':
            parts_.saves.requestSave();
            break;
        default:
            break;
    }
}

// Cancelling or answering with blanks keeps the current date. An answer that is no date, such as
// 31/02/2024, does not: it puts the server's date and time in its place.
void StationCommands::changeSlaughterDate() {
    const std::optional<QString> resposta =
        prompts_.askText(QStringLiteral("Alteração Data Abate"), QStringLiteral("Data Abate:"));
    if (!resposta || resposta->trimmed().isEmpty())
        return;
    const QDate data = QDate::fromString(resposta->trimmed(), QStringLiteral("dd/MM/yyyy"));
    // A typed date is stored at midnight, whereas the fallback carries the server's time of day;
    // the screen shows only the date in both cases.
    ctx_.dataAbate = data.isValid() ? QDateTime(data, QTime(0, 0)) : DataHoraServidor(ctx_.db);
    controls_.setText(StationControl::SlaughterDate,
                      ctx_.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
}
