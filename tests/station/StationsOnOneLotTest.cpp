// A plant's stations on one server: several station processes classify the halves of one lot at
// once, each its own carcasses, every A half linking the lot's oldest free weighing. A weighing
// another station claims first is passed over for the next: every half is stored, no weighing
// is held by two records and no operator is told anything.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "StationFixture.h"

namespace {

class StationsOnOneLotTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The lists every carcass is classified from, as carcass 60 was at seven.
        build->weighing(
            classified(60, at(7, 0),
                       {{"ID_TIPIFICACAO", build->typification(QStringLiteral("MI"))},
                        {"ID_QUALIDADE", build->quality(QStringLiteral("MEDIANA"))},
                        {"ID_TIPIFICACAO_CARCACA", build->conformation(QStringLiteral("CONVEXA"))},
                        {"ID_IDADE", build->age(QStringLiteral("2 DENTES"), 13, 24)}}),
            {{"ID_LOTE_ABATE", lot}});
        for (int s = kFirst; s < kFirst + kCarcasses; ++s) {
            carcass(s);
            build->lotWeighing(lot);
        }
        for (int n = 1; n <= kStations; ++n)
            build->workstation(stationName(n));
    }
    static QString stationName(int n) { return QStringLiteral("CLASSIF-%1").arg(n); }
    qlonglong count(const char* sql) { return scalar(sql).toLongLong(); }

    static constexpr int kStations = 4;
    static constexpr int kFirst = 61;
    static constexpr int kCarcasses = 100;
};

TEST_P(StationsOnOneLotTest, EveryHalfIsStoredAndEachWeighingLinkedOnce) {
    if (GetParam() != TestBackend::Postgres)
        GTEST_SKIP() << "a plant's stations share a PostgreSQL server; SQLite lets one save in "
                        "at a time";
    QTemporaryDir dir;
    const QString go = dir.filePath(QStringLiteral("go"));
    std::vector<std::unique_ptr<QProcess>> stations;
    for (int n = 1; n <= kStations; ++n) {
        auto& p = stations.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ClientName"), stationName(n));
        p->setProcessEnvironment(env);
        // Station n takes every kStations-th carcass from its own first one, as fast as it can.
        QStringList arguments{kToday.toString(QStringLiteral("ddMMyyyy")),
                              dir.filePath(QStringLiteral("lpt1-%1.txt").arg(n)), go,
                              QStringLiteral("0")};
        for (int s = kFirst + n - 1; s < kFirst + kCarcasses; s += kStations)
            arguments << QString::number(s);
        p->start(QStringLiteral(STATION_CHILD_PATH), arguments);
        ASSERT_TRUE(p->waitForStarted(10000));
        p->write(plant().connectionText().toUtf8());
        p->closeWriteChannel();
    }
    for (auto& p : stations) {
        QString started;
        while (!started.endsWith(QLatin1String("PRONTO\n"))) {
            if (!p->canReadLine()) {
                ASSERT_TRUE(p->waitForReadyRead(60000))
                    << started.toStdString() << p->readAllStandardError().toStdString();
            }
            started += QString::fromUtf8(p->readLine());
        }
        EXPECT_FALSE(started.contains(QLatin1String("MENSAGEM"))) << started.toStdString();
    }
    QFile(go).open(QIODevice::WriteOnly);
    int saved = 0;
    for (auto& p : stations) {
        ASSERT_TRUE(p->waitForFinished(240000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        ASSERT_EQ(p->exitCode(), 0) << out.toStdString() << p->readAllStandardError().toStdString();
        EXPECT_FALSE(out.contains(QLatin1String("MENSAGEM"))) << out.toStdString();
        saved += static_cast<int>(out.count(QLatin1String("SALVO ")));
    }
    EXPECT_EQ(saved, 2 * kCarcasses);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE SEQUENCIA_ABATE > 60 "
                    "AND CLASSIFICADO = 1 AND CLASSIFICADO_BANDA_B = 1"),
              kCarcasses);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE SEQUENCIA_ABATE > 60 "
                    "AND ID_CARCACA_PESAGEM IS NOT NULL"),
              kCarcasses);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT ID_CARCACA_PESAGEM) FROM ZELTA_PEC.REGISTRO_ABATE "
                    "WHERE SEQUENCIA_ABATE > 60"),
              kCarcasses);
}

INSTANTIATE_ON_BOTH_BACKENDS(StationsOnOneLotTest);

}  // namespace
