#pragma once
// Prints, one line each, what the operator would see: every message or dialog shown
// ("MESSAGE: ...") and every station window opened ("WINDOW: ...").

#include <QObject>

class OperatorEcho final : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Writes a line to standard output at once, so a reader of the output sees it in order.
void echoLine(const QString& line);
