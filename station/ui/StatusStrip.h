#pragma once
// The strip at the station's foot: reader, printers and database, each in words and a colour
// an operator notices from the line (green working, red not).

#include <QHash>
#include <QWidget>

#include "station/StationView.h"

class QLabel;

class StatusStrip final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 28;

    explicit StatusStrip(QWidget* parent = nullptr);

    void show(StationStatus what, bool ok, const QString& text);
    QString text(StationStatus what) const;
    bool isOk(StationStatus what) const;

  private:
    QHash<int, QLabel*> entries_;
    QHash<int, bool> ok_;
};
