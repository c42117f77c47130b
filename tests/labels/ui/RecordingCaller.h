#pragma once
// The station that opened the second-copy dialog, recording each print it was asked for as
// "badge|port|half".

#include <QDate>
#include <QString>
#include <QStringList>

#include "station/SecondCopyCaller.h"

class RecordingCaller final : public SecondCopyCaller {
  public:
    RecordingCaller(const char* name, QDate day) : name_(QString::fromLatin1(name)), day_(day) {}
    QString callerName() const override { return name_; }
    QDate slaughterDate() const override { return day_; }
    void SegundaVia(const QString& cracha, const QString& porta, station::Band banda) override {
        calls << cracha + QLatin1Char('|') + porta + QLatin1Char('|') + banda.text();
    }
    QStringList calls;

  private:
    QString name_;
    QDate day_;
};
