#pragma once
// The station as a plant runs it: classif-host processes replaying scripted shifts of badge reads
// on today's demo plant, started, killed and restarted, and what a shift leaves in the day's
// records.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "ScopedEnv.h"
#include "TestPlant.h"
#include "tools/demo/DemoPlantDay.h"
#include "tools/trace-sim/TraceServiceSimulator.h"

// The host's environment: the login password goes in ZELTA_PASSWORD, never on the command line.
QProcessEnvironment hostEnvironment(const QString& password = QLatin1String(kTestPassword));

// The connection text as --connection-text takes it: one line, without the PASSWORD line.
QString commandLineText(const QString& text);

// The demo's traceability service as trace-sim serves it (tools/demo/trace-sim-demo.json), on a
// port of its own: the saves a test drives send as the demo's do, to a service that answers.
std::unique_ptr<tracesim::TraceServiceSimulator> demoTraceService();

// Reads of today's badges, one packet each, pauseMs apart, after the station's start-up.
struct ShiftReads {
    QStringList badges;  // sequence and half, as "0061A"
    int pauseMs = 0;
    QString script() const;
};
// Half A then half B of each carcass in [first, last].
ShiftReads bothHalves(int first, int last, int pauseMs);
QString shiftScript(int first, int last, int pauseMs);

// Today's demo plant at the workstation CLASSIF-TESTE, reporting to the demo's traceability
// service, with the classif-host processes a test starts on it.
class HostShiftTest : public PlantTest {
  protected:
    void SetUp() override;
    // The day the plant gets; the demo's 200 carcasses unless a test needs more.
    virtual PlantDayOptions dayOptions();

    QStringList connection(const QString& company = QStringLiteral("1"));
    // Started on the script, in dir; the test's to wait for or kill.
    QProcess* startHost(const QString& script, QTemporaryDir& dir);

    // Every carcass the demo left open is classified all the way or not at all, half by half:
    // the weighing link, the badge stamp and the control point come with its first classified
    // half, each half's user, destination and anomaly history with that half.
    void expectWholeOrNothing();
    // Of the carcasses the demo left open.
    qlonglong classifiedHalves();
    // The halves of reads not classified yet, in their order.
    ShiftReads stillOpen(const ShiftReads& reads);

    int firstOpen_ = 0;  // the day's first carcass the demo left unclassified
    std::unique_ptr<tracesim::TraceServiceSimulator> trace_;
    const ScopedEnv station_{"ClientName", QStringLiteral("CLASSIF-TESTE")};
    std::vector<std::unique_ptr<QProcess>> hosts_;
};
