/*
 * Turns button presses and reader commands into changes to the pending occurrence list, then
 * redraws it. A code from the reader first becomes the current row of the code list and then takes
 * the same path as the "+" button, so band, delete mode and refusals are handled in one place.
 */
#include "station/StationOccurrences.h"

#include "station/OccurrenceList.h"
#include "station/StationDropDowns.h"
#include "station/StationMessages.h"
#include "station/StationView.h"

void StationOccurrences::start() {
    setDeleteMode(false);
    banda_ = station::Band::orBoth(controls_.text(StationControl::BandBox));
    dropDowns_.openOccurrenceCodes();
}

void StationOccurrences::chooseBand(const QString& item) {
    controls_.focus(StationControl::BandBox);
    // A command naming no band chooses the box's first item, half A.
    const station::Band band = station::Band::parse(item).value_or(station::Band::A);
    controls_.setText(StationControl::BandBox, band.text());
    // The band is read back from the box, so `banda_` follows what the box really shows.
    banda_ = station::Band::orBoth(controls_.text(StationControl::BandBox));
}

void StationOccurrences::bandBoxClosed(const QString& text) {
    banda_ = station::Band::orBoth(text);
}

void StationOccurrences::byCode(const QString& code) {
    if (!controls_.canFocus(StationControl::OccurrenceList))
        return;
    controls_.focus(StationControl::OccurrenceList);
    // A reader may end the code with a line break: "12\r\n" is looked up as "12".
    const QString codigo = QString(code).remove(QStringLiteral("\r\n")).trimmed();
    // plusPressed() works on the list's current row, so the code has to be located before it is
    // called.
    if (dropDowns_.choices().codigosOcorrencia.locateText(QStringLiteral("CODIGO"), codigo)) {
        dropDowns_.showRow(StationControl::OccurrenceList);
        plusPressed();
    } else {
        messages_.temporary(
            QStringLiteral("Atenção! Código Ocorrência não localizado. Por vafor verifique."), 10);
        controls_.focus(StationControl::BadgeField);
    }
}

void StationOccurrences::setDeleteMode(bool on) {
    deleteMode_ = on;
    lists_.setDeleteModeLook(on);
}

void StationOccurrences::plusPressed() {
    pending_.open();
    const ReferenceList& codigos = dropDowns_.choices().codigosOcorrencia;
    if (codigos.current() >= 0) {
        const double id = codigos.key().toDouble();
        const QString codigo = codigos.text();
        // Delete mode lasts for one occurrence: it ends after the removal even when that was
        // refused. Without a current code it stays on.
        if (deleteMode_) {
            if (const auto recusa = pending_.remove(banda_, id, codigo))
                messages_.show(*recusa, 10);
            setDeleteMode(false);
        } else if (const auto recusa = pending_.add(banda_, id, codigo)) {
            messages_.show(*recusa, 10);
        }
        lists_.showOccurrences(pending_);
    }
    controls_.focus(StationControl::BadgeField);
}

void StationOccurrences::minusPressed() {
    const int row = lists_.occurrenceRow();
    // The grid's row is used as the index into the pending list, so no selection (-1) or a row
    // past the end must stop here.
    if (row < 0 || row >= pending_.size())
        return;
    pending_.removeAt(row);
    lists_.showOccurrences(pending_);
}
