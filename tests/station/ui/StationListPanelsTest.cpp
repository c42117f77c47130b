// The station's grids refilled after every save: a day of a few thousand halves must not make
// the columns sized to their contents measure every cell again for every cell set.
#include <gtest/gtest.h>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QWidget>

#include "station/StationLists.h"
#include "station/ui/StationControlMap.h"
#include "station/ui/StationListPanels.h"

namespace {

class CountingDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable long measured = 0;
};

// As the station's screen makes its grids: every column as wide as its contents.
QTableWidget* contentSizedGrid(QWidget* parent, int columns) {
    auto* grid = new QTableWidget(0, columns, parent);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

TEST(StationListPanels, ADayOfHalvesIsMeasuredOnceNotOnceACell) {
    QWidget window;
    StationControlMap controls(window);
    StationListPanels::Widgets w;
    w.recent = contentSizedGrid(&window, 4);
    w.classified = contentSizedGrid(&window, 3);
    w.toClassify = contentSizedGrid(&window, 2);
    auto* recentCells = new CountingDelegate(w.recent);
    w.recent->setItemDelegate(recentCells);
    StationListPanels panels(controls, w);
    window.resize(800, 600);
    window.show();

    QList<RecentCarcass> day;
    for (int seq = 1; seq <= 2000; ++seq) {
        RecentCarcass c;
        c.sequencia = seq;
        c.banda = station::Band::A;
        c.hora = QStringLiteral("10:%1:00").arg(seq % 60, 2, 10, QLatin1Char('0'));
        c.habilitacao = seq % 3 ? QStringLiteral("UE") : QStringLiteral("MI");
        day.append(c);
    }
    // Two refreshes, as two saves make them.
    for (int save = 0; save < 2; ++save) {
        panels.showRecent(day, 0);
        // The columns are sized once the grid is full, whenever the screen next lays it out.
        w.recent->horizontalHeader()->sectionSize(0);
    }
    EXPECT_EQ(w.recent->rowCount(), 2000);
    EXPECT_EQ(w.recent->item(1999, 0)->text(), QStringLiteral("2000"));
    EXPECT_EQ(w.recent->currentRow(), 0);
    // Measuring every cell a few times per refresh is the price of content-sized columns;
    // measuring them again for each cell set is a refresh of seconds.
    EXPECT_LT(recentCells->measured, 2 * 10 * 4 * 2000L);
    EXPECT_GT(w.recent->horizontalHeader()->sectionSize(0), 0);
}

}  // namespace
