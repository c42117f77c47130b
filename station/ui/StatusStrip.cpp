/*
 * Builds one label per status in a fixed row and recolours it on each report. The labels and the
 * last reported states sit in two maps under the same key, the status as an int, so text() and
 * isOk() answer without reading the colour back.
 */
#include "StatusStrip.h"

#include <QHBoxLayout>
#include <QLabel>

StatusStrip::StatusStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlStatus"));
    setFixedHeight(kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    // The order here is the order on screen, left to right.
    const std::pair<StationStatus, const char*> entries[] = {
        {StationStatus::Reader, "lblStatusLeitor"},
        {StationStatus::FirstPrinter, "lblStatusImpressora1"},
        {StationStatus::SecondPrinter, "lblStatusImpressora2"},
        {StationStatus::Database, "lblStatusBanco"},
        {StationStatus::Traceability, "lblStatusRastreabilidade"},
    };
    for (const auto& [what, name] : entries) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        QFont f = label->font();
        f.setPointSize(10);
        f.setBold(true);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        // Equal stretch lets the visible labels share the width, including the place a hidden one
        // leaves free.
        layout->addWidget(label, 1);
        entries_.insert(int(what), label);
        // Hidden until the station first reports on it: a plant without the outbox never sees
        // an empty place for it.
        label->setVisible(what != StationStatus::Traceability);
    }
}

// This name hides QWidget::show() for callers holding a StatusStrip; setVisible(true) still shows
// the strip itself.
void StatusStrip::show(StationStatus what, bool ok, const QString& text) {
    QLabel* label = entries_.value(int(what));
    if (!label)
        return;
    label->setText(text);
    // The first report on Traceability is what makes its label appear.
    label->setVisible(true);
    ok_.insert(int(what), ok);
    // White on a strong colour reads from meters away; grey would pass unnoticed.
    label->setStyleSheet(ok ? QStringLiteral("background: #1b7a2b; color: white;")
                            : QStringLiteral("background: #b3141c; color: white;"));
}

QString StatusStrip::text(StationStatus what) const {
    const QLabel* label = entries_.value(int(what));
    return label ? label->text() : QString();
}

bool StatusStrip::isOk(StationStatus what) const {
    // A status not yet reported on counts as not working.
    return ok_.value(int(what), false);
}
