// Long runs of the station as a plant runs it, kept out of the normal suite (label "soak";
// scripts/soak.sh runs them on a PostgreSQL cluster of their own, which one of them restarts):
// a shift killed at random moments and restarted each time, two stations at line rate on the
// same lots, and the database server restarted in the middle of a shift.
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "HostShift.h"
#include "db/Query.h"

namespace {

int setting(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

QString finish(QProcess* host, int timeoutMs) {
    EXPECT_TRUE(host->waitForFinished(timeoutMs)) << "the station did not end its shift";
    const QString out = QString::fromUtf8(host->readAllStandardOutput());
    EXPECT_EQ(host->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host->exitCode(), 0) << host->readAllStandardError().toStdString();
    return out;
}

QStringList operatorMessages(const QString& out) {
    QStringList found;
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("MESSAGE:")))
            found << line;
    return found;
}

// A day big enough for the long runs: today's carcasses from 1,201 to 2,400 are weighed and open.
class ShiftSoakTest : public HostShiftTest {
  protected:
    void SetUp() override {
        HostShiftTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Chambers and rails that hold a day four times the demo's, and no question about a
        // chamber's market, which a script does not answer.
        db::Database& owner = plant().owner();
        owner.exec(QStringLiteral("UPDATE ZELTA_MAT.CAMARA SET CAPACIDADE = 20000"));
        owner.exec(
            QStringLiteral("UPDATE ZELTA_MAT.ENDERECO_ALMOXARIFADO SET NUMERO_POSICOES = "
                           "20000 WHERE TIPO_ENDERECO = 'C'"));
        owner.exec(QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET VALIDA_DESTINO_CAMARA = 0"));
    }
    PlantDayOptions dayOptions() override {
        PlantDayOptions day = HostShiftTest::dayOptions();
        day.carcassesToday = 4000;
        return day;
    }
    static constexpr int kFirstOpen = 1201;
    static constexpr int kLastWeighed = 2400;
};

TEST_P(ShiftSoakTest, KilledAtRandomMomentsTheShiftGoesOnAndEveryHalfIsWholeOrUntouched) {
    const int kills = setting("CLASSIF_SOAK_KILLS", 100);
    // Paced so the day's 2,400 open halves outlast the kills: with a save of a few
    // milliseconds an unpaced shift ended before its hundredth kill.
    const ShiftReads shift = bothHalves(kFirstOpen, kLastWeighed, 40);
    QTemporaryDir dir;
    QRandomGenerator rng(QRandomGenerator::global()->generate());
    qlonglong before = classifiedHalves();
    int killedInShift = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const ShiftReads open = stillOpen(shift);
        ASSERT_FALSE(open.badges.isEmpty()) << "the shift ended after " << kill << " kills";
        // From the start-up to a few seconds of saves: some kills land inside a save's
        // transaction, some between saves, some before the station is up.
        const int afterMs = rng.bounded(200, 3500);
        SCOPED_TRACE(QStringLiteral("kill %1 after %2 ms").arg(kill).arg(afterMs).toStdString());
        QProcess* host = startHost(open.script(), dir);
        QThread::msleep(static_cast<unsigned long>(afterMs));
        host->kill();  // SIGKILL: no clean-up of any kind
        host->waitForFinished(10000);
        hosts_.clear();
        expectWholeOrNothing();
        if (HasFailure())
            return;
        const qlonglong now = classifiedHalves();
        if (now > before)
            ++killedInShift;
        before = now;
    }
    // The shift's end: the station restarted once more classifies every half still open.
    const ShiftReads rest = stillOpen(shift);
    RecordProperty("halves_left_for_the_last_run", static_cast<int>(rest.badges.size()));
    QProcess* last = startHost(rest.script(), dir);
    const QString out = finish(last, 600000);
    EXPECT_EQ(operatorMessages(out), QStringList());
    expectWholeOrNothing();
    EXPECT_TRUE(stillOpen(shift).badges.isEmpty());
    RecordProperty("kills_after_saves", killedInShift);
    EXPECT_GT(killedInShift, 0) << "no kill came after a save";
}

TEST_P(ShiftSoakTest, TwoStationsAtLineRateOnTheSameLotsLoseNoUpdate) {
    if (GetParam() != TestBackend::Postgres)
        GTEST_SKIP() << "several stations on one database is the PostgreSQL set-up";
    // Each station keeps its own order of halves, which the plant-wide check of that order
    // cannot tell apart.
    plant().owner().exec(
        QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET VALIDA_CLASSIF_FINAL_BANDA = 0"));
    const int carcasses = setting("CLASSIF_SOAK_HALVES", 1000);
    const int last = kFirstOpen + carcasses - 1;
    // One station classifies the A halves, the other the B halves of the same carcasses, a half
    // every 100 ms each: the two write the same records at the same moments, across both of
    // the day's lots.
    ShiftReads halvesA, halvesB;
    halvesA.pauseMs = halvesB.pauseMs = 100;
    for (const QString& badge : bothHalves(kFirstOpen, last, 0).badges)
        (badge.endsWith(QLatin1Char('A')) ? halvesA : halvesB).badges << badge;
    QTemporaryDir dir;
    QProcess* first = startHost(halvesA.script(), dir);
    QProcess* second = startHost(halvesB.script(), dir);
    for (QProcess* host : {first, second})
        EXPECT_EQ(operatorMessages(finish(host, 1800000)), QStringList());

    const QVariantMap day{{QStringLiteral("dia"), QDate::currentDate().startOfDay()},
                          {QStringLiteral("primeira"), kFirstOpen},
                          {QStringLiteral("ultima"), last}};
    db::Query rows(plant().owner());
    rows.prepare(QStringLiteral(
        "SELECT SEQUENCIA_ABATE, COALESCE(CLASSIFICADO, 0), COALESCE(CLASSIFICADO_BANDA_B, 0), "
        "ID_CARCACA_PESAGEM, ID_TIPIFICACAO, ID_TIPIFICACAO_B, USUARIO_CLASS_BANDA_B, CRACHA "
        "FROM ZELTA_PEC.REGISTRO_ABATE WHERE DATA_ABATE = :dia AND SEQUENCIA_ABATE BETWEEN "
        ":primeira AND :ultima"));
    for (auto it = day.begin(); it != day.end(); ++it)
        rows.bind(it.key(), it.value());
    rows.exec();
    int seen = 0;
    while (rows.next()) {
        SCOPED_TRACE(rows.value(0).toInt());
        ++seen;
        // Both halves' own columns survive the other station's write of the same row.
        EXPECT_EQ(rows.value(1).toInt(), 1);
        EXPECT_EQ(rows.value(2).toInt(), 1);
        EXPECT_FALSE(rows.value(3).isNull());
        EXPECT_FALSE(rows.value(4).isNull());
        EXPECT_FALSE(rows.value(5).isNull());
        EXPECT_FALSE(rows.value(6).toString().isEmpty());
        EXPECT_TRUE(rows.value(7).toString().contains(QLatin1Char('/')));
        if (HasFailure())
            return;
    }
    EXPECT_EQ(seen, carcasses);
    // No weighing claimed by two records, no half's anomaly written twice.
    EXPECT_EQ(db::scalar(plant().owner(),
                         QStringLiteral("SELECT COUNT(DISTINCT ID_CARCACA_PESAGEM) FROM "
                                        "ZELTA_PEC.REGISTRO_ABATE WHERE DATA_ABATE = :dia AND "
                                        "SEQUENCIA_ABATE BETWEEN :primeira AND :ultima"),
                         day)
                  .toInt(),
              carcasses);
    EXPECT_EQ(db::scalar(plant().owner(),
                         QStringLiteral("SELECT COUNT(*) FROM (SELECT H.ID_REGISTRO_ABATE FROM "
                                        "ZELTA_PEC.HISTORICO_ANOMALIA H GROUP BY "
                                        "H.ID_REGISTRO_ABATE, H.BANDA, H.MOTIVO_DESCLASSIFICACAO "
                                        "HAVING COUNT(*) > 1) D"))
                  .toInt(),
              0);
}

TEST_P(ShiftSoakTest, TheDatabaseServerRestartedInTheMiddleOfAShiftIsToldAndTheShiftGoesOn) {
    if (GetParam() != TestBackend::Postgres)
        GTEST_SKIP() << "a database server to restart is the PostgreSQL set-up";
    // The reads the outage refuses are read again after the shift, as an operator does; until
    // then the plant-wide order of halves would refuse every later read behind them.
    plant().owner().exec(
        QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET VALIDA_CLASSIF_FINAL_BANDA = 0"));
    const ShiftReads shift = bothHalves(kFirstOpen, kFirstOpen + 59, 150);
    QTemporaryDir dir;
    QProcess* host = startHost(shift.script(), dir);
    // A few seconds into the shift the server goes away for two seconds and comes back.
    QThread::msleep(6000);
    QProcess restart;
    restart.start(
        QStringLiteral("bash"),
        {QStringLiteral(CLASSIF_SOURCE_DIR "/scripts/pg-cluster.sh"), QStringLiteral("restart"),
         qEnvironmentVariable("ZELTA_TEST_PG_HOST"), QStringLiteral("2")});
    ASSERT_TRUE(restart.waitForFinished(120000));
    ASSERT_EQ(restart.exitCode(), 0) << restart.readAllStandardError().toStdString();
    const QString out = finish(host, 600000);
    // The test's own session went with the server's restart.
    plant().owner().close();
    plant().owner().open();

    EXPECT_FALSE(operatorMessages(out).isEmpty()) << "the operator was not told";
    expectWholeOrNothing();
    // The station went on once the server was back: the shift's last carcass, read long after,
    // is classified.
    const ShiftReads open = stillOpen(shift);
    EXPECT_FALSE(open.badges.contains(shift.badges.back())) << out.toStdString();
    // Each read the outage refused was told.
    EXPECT_LE(open.badges.size(), operatorMessages(out).size()) << out.toStdString();
    // What the outage refused, read again, is stored.
    const QString again = finish(startHost(open.script(), dir), 600000);
    EXPECT_EQ(operatorMessages(again), QStringList());
    EXPECT_TRUE(stillOpen(shift).badges.isEmpty());
    expectWholeOrNothing();
}

INSTANTIATE_ON_BOTH_BACKENDS(ShiftSoakTest);

}  // namespace
