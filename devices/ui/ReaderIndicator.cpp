/*
 * Paints a round lamp that follows a reader port: each change of its open state runs through
 * setLit, which stores it, renews the hint and schedules the repaint.
 */
#include "ReaderIndicator.h"

#include <QPainter>

#include "devices/ReaderPort.h"

ReaderIndicator::ReaderIndicator(QWidget* parent) : QWidget(parent) {
    setToolTip(dicaIndicadorLeitor(false));
}

void ReaderIndicator::follow(ReaderPort* port) {
    setLit(port && port->isOpen());
    if (port)
        connect(port, &ReaderPort::openChanged, this, &ReaderIndicator::setLit);
}

void ReaderIndicator::setLit(bool lit) {
    lit_ = lit;
    setToolTip(dicaIndicadorLeitor(lit));
    update();
}

void ReaderIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two pixels are left for the outline: at 18 x 18 the lamp is 16 wide, from 1 to 17.
    const int side = qMin(width(), height()) - 2;
    const QRectF lamp((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(lit_ ? QColor(0, 200, 0) : QColor(90, 90, 90));
    painter.drawEllipse(lamp);
}
