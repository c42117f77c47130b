/*
 * Reports windows as they appear: main installs OperatorEcho on the application, so Show events
 * pass through it before their widgets get them, and ScriptRunner prints through the same
 * echoLine.
 */
#include "OperatorEcho.h"

#include <QDialog>
#include <QEvent>
#include <cstdio>

#include "forms/ui/OperatorBox.h"

void echoLine(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool OperatorEcho::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show)
        return false;
    // Child controls get Show events too; isWindow() keeps only top-level widgets.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow())
        return false;
    // Messages and dialogs read as the tests read them (forms/ui/OperatorBox.h).
    if (operator_screen::isMessage(widget))
        echoLine(QStringLiteral("MESSAGE: ") + operator_screen::messageText(widget));
    else if (widget->objectName().startsWith(QLatin1String("F_")))
        echoLine(QStringLiteral("WINDOW: ") + widget->windowTitle());
    else if (qobject_cast<QDialog*>(widget))
        echoLine(QStringLiteral("MESSAGE: ") + operator_screen::messageText(widget));
    // Returning false lets the event continue to its widget.
    return false;
}
