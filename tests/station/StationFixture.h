#pragma once
// The final-classification station's logic on a demo plant day, with the server clock on that
// day, this workstation's reader on a pseudo-terminal and a recording screen.

#include <memory>

#include "DemoDayTest.h"
#include "RecordingView.h"
#include "ScopedEnv.h"
#include "TestPlant.h"
#include "db/Query.h"
#include "db/substitute/Substitute.h"
#include "devices/PortNames.h"
#include "session/GlobalLibrary.h"
#include "station/FinalClassificationStation.h"
#include "tools/demo/DemoPlantDay.h"
#include "tools/pty/PseudoTerminal.h"

inline const QDate kToday(2025, 6, 5);
inline const QString kStation = QStringLiteral("CLASSIF-TESTE");

class StationTest : public DemoDayTest {
  protected:
    void SetUp() override {
        if (!fillDemoDay(kToday, kStation))
            return;
        // The station reads "today" from the server: put the server on the demo's day.
        db::setSubstituteClockOffset(
            plant().owner(), QDateTime::currentDateTime().secsTo(QDateTime(kToday, QTime(10, 0))));
        data.connectFromHostText(plant().connectionText());
    }
    void TearDown() override {
        station.reset();
        PlantTest::TearDown();
    }

    db::Database& c() { return data.DBXConnection; }
    // Counted: the identification's and the commands' requests for a save are only counted;
    // Stored: they run the station's own save.
    enum class Saves { Counted, Stored };
    void start(Saves s = Saves::Counted) {
        station = std::make_unique<FinalClassificationStation>(
            c(), view, nullptr, s == Saves::Counted ? &counted : nullptr);
        station->create();
        station->startUp();
    }
    void restart(Saves s = Saves::Counted) {
        view = RecordingView();
        start(s);
    }
    QVariantMap binds() const {
        return {{QStringLiteral("dia"), QDateTime(kToday, QTime(0, 0))},
                {QStringLiteral("ontem"), QDateTime(kToday.addDays(-1), QTime(0, 0))},
                {QStringLiteral("agora"), QDateTime(kToday, QTime(10, 0))},
                {QStringLiteral("cedo"), QDateTime(kToday, QTime(7, 0))},
                {QStringLiteral("estacao"), kStation}};
    }
    // Binds only the names the statement uses.
    QVariantMap bindsFor(const char* sql) const {
        QVariantMap used;
        const QString text = QString::fromUtf8(sql);
        const QVariantMap all = binds();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (text.contains(QLatin1Char(':') + it.key()))
                used.insert(it.key(), it.value());
        return used;
    }
    void exec(const char* sql) { plant().owner().exec(QString::fromUtf8(sql), bindsFor(sql)); }
    QVariant scalar(const char* sql) {
        return db::scalar(plant().owner(), QString::fromUtf8(sql), bindsFor(sql));
    }

    // SEQUENCIA_ABATE of the record the station holds; 0 when it holds none.
    int loadedSequence() const {
        return station->parts().carcass.carregado
                   ? station->parts()
                         .carcass.registro.value(QStringLiteral("SEQUENCIA_ABATE"))
                         .toInt()
                   : 0;
    }
    // What the operator or a keyboard reader types into the badge field, then Enter.
    void typeBadge(const QString& text) {
        view.setText(StationControl::BadgeField, text);
        station->badgeEnter();
    }
    // A keyboard reader typing text and Enter through the station's key handling; true when
    // no key reached the focused control.
    bool typeKeys(const QString& text) {
        bool swallowed = true;
        for (QChar c : text) {
            StationKey k;
            k.key = c.toUpper().unicode();  // Qt's keys for ASCII are the upper-case character
            k.shift = c.isUpper();
            k.text = QString(c);
            swallowed = station->keyPressed(k) && swallowed;
        }
        StationKey enter;
        enter.key = Qt::Key_Return;
        enter.text = QStringLiteral("\r");
        return station->keyPressed(enter) && swallowed;
    }

    devices::PseudoTerminal reader;
    ScopedEnv clientName{"ClientName", kStation};
    ScopedEnv readerPort{portOverrideVariable(QStringLiteral("COM1")).toLatin1().constData(),
                         reader.slavePath()};
    TGlobal_Library data;
    RecordingView view;
    int saves = 0;
    // Counts the saves asked for instead of running them.
    struct CountedSaves final : SaveRequest {
        explicit CountedSaves(int& n) : calls(n) {}
        void requestSave() override { ++calls; }
        int& calls;
    } counted{saves};
    std::unique_ptr<FinalClassificationStation> station;
};
