/*
 * Copies the logic's lists into the widgets, replacing what was shown before. The drop-downs are
 * found through the control map and skipped when absent; the grids, buttons and labels come from
 * Widgets and are used without a null test, so all of them must be set before the first call. Grid
 * row r shows entry r of the list, which lets recentRow() and occurrenceRow() return positions the
 * logic can use in its own list.
 */
#include "station/ui/StationListPanels.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QToolButton>

#include "station/OccurrenceList.h"
#include "station/ReferenceList.h"
#include "station/ui/GridFill.h"
#include "station/ui/StationControlMap.h"

void StationListPanels::showList(StationControl control, const ReferenceList& list) {
    auto* combo = qobject_cast<QComboBox*>(controls_.widget(control));
    if (!combo)
        return;
    // Without the blocker, clearing, adding the first row and setting the index would each report
    // a changed selection, as though the operator had made it.
    const QSignalBlocker block(combo);
    combo->clear();
    for (const QVariantMap& row : list.rows())
        combo->addItem(row.value(list.textColumn()).toString(), row.value(list.keyColumn()));
    // Needed even for the first row's sake: adding to an empty combo box selects row 0 by itself,
    // while current() may name another row, or -1 for none.
    combo->setCurrentIndex(list.current());
}

void StationListPanels::showLotLists(const QList<LotCount>& classified,
                                     const QList<LotCount>& toClassify) {
    {
        // The inner block ends this fill, so the first grid's columns are measured before the
        // second grid is touched. An empty list sets the row count to 0 and clears the grid.
        const GridFill fill(w_.classified, classified.size());
        for (int r = 0; r < classified.size(); ++r) {
            const LotCount& c = classified.at(r);
            // The grid takes ownership of the new item and deletes the one it replaces.
            w_.classified->setItem(r, 0, new QTableWidgetItem(QString::number(c.lote)));
            w_.classified->setItem(r, 1, new QTableWidgetItem(c.especie));
            w_.classified->setItem(r, 2, new QTableWidgetItem(QString::number(c.quantidade)));
        }
    }
    const GridFill fill(w_.toClassify, toClassify.size());
    for (int r = 0; r < toClassify.size(); ++r) {
        const LotCount& c = toClassify.at(r);
        w_.toClassify->setItem(r, 0, new QTableWidgetItem(QString::number(c.lote)));
        w_.toClassify->setItem(r, 1, new QTableWidgetItem(QString::number(c.quantidade)));
    }
}

void StationListPanels::showRecent(const QList<RecentCarcass>& rows, int currentRow) {
    {
        const GridFill fill(w_.recent, rows.size());
        for (int r = 0; r < rows.size(); ++r) {
            const RecentCarcass& c = rows.at(r);
            w_.recent->setItem(r, 0, new QTableWidgetItem(QString::number(c.sequencia)));
            w_.recent->setItem(r, 1, new QTableWidgetItem(c.banda.text()));
            w_.recent->setItem(r, 2, new QTableWidgetItem(c.hora));
            w_.recent->setItem(r, 3, new QTableWidgetItem(c.habilitacao));
        }
    }
    // Done after the fill has ended, with the columns back in their own mode. A negative row
    // leaves the selection alone.
    if (currentRow >= 0)
        w_.recent->selectRow(currentRow);
}

int StationListPanels::recentRow() const {
    // -1 when no row is current.
    return w_.recent->currentRow();
}

void StationListPanels::showOccurrences(const OccurrenceList& list) {
    const GridFill fill(w_.occurrences, list.size());
    for (int r = 0; r < list.size(); ++r) {
        w_.occurrences->setItem(r, 0, new QTableWidgetItem(list.rows().at(r).banda.text()));
        w_.occurrences->setItem(r, 1, new QTableWidgetItem(list.rows().at(r).codigo));
    }
}

int StationListPanels::occurrenceRow() const {
    return w_.occurrences->currentRow();
}

void StationListPanels::setDeleteModeLook(bool on) {
    const QString panel = on ? QStringLiteral("red") : QStringLiteral("palette(button)");
    const QString captions = on ? QStringLiteral("white") : QStringLiteral("black");
    // The sheet is set on the panel but reaches its children, so the selectors name their targets:
    // a bare background rule would colour the labels and the grid as well. They match object
    // names, which must stay pnlOcorrencias and gridOcorrencias.
    w_.occurrencePanel->setStyleSheet(
        QStringLiteral("#pnlOcorrencias { background: %1; } #pnlOcorrencias QLabel { color: %2; }"
                       "#gridOcorrencias { background: %3; }")
            .arg(panel, captions,
                 on ? QStringLiteral("#8080FF") : QStringLiteral("palette(base)")));
    // Adding is blocked while the delete look is on; the minus button changes colour only.
    w_.plus->setEnabled(!on);
    w_.plus->setStyleSheet(on ? QStringLiteral("color: white;") : QStringLiteral("color: navy;"));
    w_.minus->setStyleSheet(on ? QStringLiteral("color: white;") : QStringLiteral("color: red;"));
}

void StationListPanels::showChamberTotals(const ChamberTotals& totals) {
    // Half-carcass counts end in ,5: shown as the plant writes numbers, without a needless ,0.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const auto number = [&brasil](double v) {
        // A value equal to its whole part gets no decimals, others get one: 12.0 gives "12", 12.5
        // gives "12,5" and 1234.5 gives "1.234,5".
        return brasil.toString(v, 'f', v == static_cast<qint64>(v) ? 0 : 1);
    };
    // With no chamber open all four labels are blanked, so the last chamber's figures do not
    // linger.
    w_.chamber[0]->setText(totals.open ? totals.camara : QString());
    w_.chamber[1]->setText(totals.open ? number(totals.capacidade) : QString());
    w_.chamber[2]->setText(totals.open ? number(totals.enderecado) : QString());
    w_.chamber[3]->setText(totals.open ? number(totals.restante) : QString());
}
