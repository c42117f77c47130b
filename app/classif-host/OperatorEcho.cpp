#include "OperatorEcho.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <cstdio>

void echoLine(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool OperatorEcho::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow())
        return false;
    if (auto* box = qobject_cast<QMessageBox*>(widget)) {
        QString text = box->text();
        if (!box->informativeText().isEmpty())
            text += QLatin1Char(' ') + box->informativeText();
        echoLine(QStringLiteral("MESSAGE: ") + text);
    } else if (widget->objectName() == QLatin1String("F_Mensagem7") ||
               widget->objectName() == QLatin1String("F_Aviso")) {
        // The suite's message windows: what the operator reads is in their visible labels.
        QStringList texts;
        for (const QLabel* label : widget->findChildren<QLabel*>())
            if (label->isVisibleTo(widget) && !label->text().isEmpty())
                texts << label->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
        echoLine(QStringLiteral("MESSAGE: ") + texts.join(QLatin1Char(' ')));
    } else if (widget->objectName().startsWith(QLatin1String("F_"))) {
        echoLine(QStringLiteral("WINDOW: ") + widget->windowTitle());
    } else if (qobject_cast<QDialog*>(widget)) {
        QStringList texts;
        for (const QLabel* label : widget->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        echoLine(QStringLiteral("MESSAGE: ") + texts.join(QLatin1Char(' ')));
    }
    return false;
}
