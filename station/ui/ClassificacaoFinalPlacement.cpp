// Where the station's parts go once the start-up knows which of them the company uses: the
// logic says what is shown, the window works out the positions and its own size.

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

#include "station/ui/ClassificacaoFinal.h"
#include "station/ui/ScreenMetrics.h"
#include "station/ui/StatusStrip.h"

using station_screen::kRightWidth;
using station_screen::kToolBar;
using station_screen::kWidth;

void TF_ClassificacaoFinal::arrange(const StationLayout& layout) {
    // The plant's screen: with addressing, the address and chamber rows sit above the gauge and
    // the station is taller; the age panel pushes what is under it down, the lot lists add
    // their height at the foot.
    int height = layout.address ? 616 : 524;
    int progressCaptionTop = layout.address ? 520 : 409;
    int progressBarTop = progressCaptionTop;
    int addressCaptionTop = 421;
    int addressFieldsTop = 415;
    int chamberTop = 460;
    int lastSequenceTop = 464;
    if (layout.agePanel) {
        const int h = pnlIdade_->height();
        height += h;
        progressCaptionTop += h;
        progressBarTop += h + 2;
        addressCaptionTop += h + 2;
        addressFieldsTop += h + 2;
        chamberTop += h + 2;
        lastSequenceTop += h + 2;
    }
    if (layout.lotLists)
        height += pnlListas_->height();

    const auto place = [](QWidget* w, int x, int top) { w->move(x, top - kToolBar); };
    place(controls_.widget(StationControl::AddressCaption), 8, addressCaptionTop);
    place(controls_.widget(StationControl::AddressText), 180, addressFieldsTop);
    place(controls_.widget(StationControl::AddressList), 180, addressFieldsTop);
    place(controls_.widget(StationControl::ChamberBox), 8, chamberTop);
    // Under addressing the last sequence sits beside the chamber box; otherwise in the lot row.
    if (controls_.widget(StationControl::AddressText)->isVisibleTo(this))
        place(controls_.widget(StationControl::LastSequence)->parentWidget(), 380, lastSequenceTop);
    lblGerando_->setGeometry(8, progressCaptionTop - kToolBar, 140, 20);
    progresso_->setGeometry(150, progressBarTop - kToolBar, 458, 20);
    // Without its right-hand side the station loses that width.
    const int width = layout.rightSide ? kWidth : kWidth - kRightWidth;
    // The status strip below everything the layout places.
    resize(width, height + StatusStrip::kHeight);
    const int bottom = height - kToolBar;
    pnlListas_->setGeometry(8, bottom - pnlListas_->height() - 8, 600, pnlListas_->height());
    pnlDireita_->setGeometry(616, 8, kRightWidth - 8, bottom - 16);
    // Both the recent carcasses and the occurrences: each takes half.
    if (layout.splitRight)
        grpRecentes_->setFixedHeight(pnlDireita_->height() / 2);
    else
        grpRecentes_->setMaximumHeight(QWIDGETSIZE_MAX);
}
