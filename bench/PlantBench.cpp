// A plant's classification stations on one PostgreSQL server: 1, 2, 4, 8 and 16 station
// processes, each with its own connection, on one day of 4,000 carcasses, each reading a half
// every 0.5 s (ten times the line's rate) for two minutes, its own carcasses of the day's lots,
// so the stations race for the lots' free weighings. Reports each read's median and 99th
// percentile (badge to the station ready), the lock waits the server logged over 100 ms, the
// halves refused, and whether any weighing ended up held by two records or any stored half is
// missing. Run by scripts/bench.sh on a cluster with fsync and synchronous commit on;
// BENCH_PLANT_SECONDS and BENCH_PLANT_HISTORY_DAYS shorten a trial run.
#include <benchmark/benchmark.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "SaveFigures.h"
#include "TestPlant.h"
#include "db/Database.h"
#include "db/Query.h"
#include "session/GlobalLibrary.h"
#include "tools/demo/DemoDatabase.h"

namespace {

constexpr int kCarcassesToday = 4000;
constexpr int kPaceMs = 500;

int setting(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

// The server's log lines since `from` that tell of a lock waited for past deadlock_timeout
// (100 ms on the benchmarks' cluster).
int lockWaitsLogged(qint64 from) {
    QFile log(
        QDir(qEnvironmentVariable("ZELTA_TEST_PG_HOST")).filePath(QStringLiteral("server.log")));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(from))
        return -1;
    return static_cast<int>(log.readAll().count("still waiting for"));
}

qint64 logSize() {
    return QFileInfo(QDir(qEnvironmentVariable("ZELTA_TEST_PG_HOST"))
                         .filePath(QStringLiteral("server.log")))
        .size();
}

void BM_PlantStations(benchmark::State& state) {
    if (!TestPlant::postgresUnavailable().isEmpty()) {
        state.SkipWithError("no PostgreSQL cluster (run scripts/bench.sh)");
        return;
    }
    const int stations = static_cast<int>(state.range(0));
    const int seconds = setting("BENCH_PLANT_SECONDS", 120);
    qputenv("ZELTA_ROLE_PASSWORD", "BenchRolePassword-7Q2W9E");
    qputenv("ZELTA_PASSWORD", "senha-do-benchmark-7");
    // A plant of its own for each count of stations: every run starts from the same day.
    QTemporaryDir folder;
    DemoOptions options;
    options.folder = folder.path();
    options.historyDays = setting("BENCH_PLANT_HISTORY_DAYS", 30);
    options.carcassesToday = kCarcassesToday;
    options.postgresServer = QStringLiteral("postgresql:///zelta_plant_%1?host=%2")
                                 .arg(stations)
                                 .arg(qEnvironmentVariable("ZELTA_TEST_PG_HOST"));
    options.ownerUser =
        QLatin1Char('"') + qEnvironmentVariable("ZELTA_TEST_PG_SUPERUSER") + QLatin1Char('"');
    const QString connectionText = createDemoDatabase(options).connectionText;
    qputenv("ZELTA_INI", QDir(folder.path()).filePath(QStringLiteral("zelta.ini")).toLocal8Bit());
    TGlobal_Library data;
    data.connectFromHostText(connectionText);
    db::Database& c = data.DBXConnection;
    // As the line runs here: the order of halves, the addressing and the chamber check off, and
    // the labels printed at the traceability point.
    c.exec(
        QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET LOCAL_IMP_ETQ_RASTREABILIDADE = 1, "
                       "MODO_CLASSIFICACAO_FINAL = 0, VALIDA_CLASSIF_FINAL_BANDA = 0, "
                       "UTILIZA_END_CLASS_FINAL = 0, "
                       "VALIDA_DESTINO_CAMARA = 0"));
    // Each station's workstation row, as the demo's own.
    for (int n = 1; n <= stations; ++n) {
        c.exec(
            QStringLiteral("CREATE TEMP TABLE W AS SELECT * FROM ZELTA_PCP.PARAMETRO_BALANCA "
                           "WHERE ID_PARAMETRO_BALANCA = 1"));
        c.exec(QStringLiteral("UPDATE W SET ID_PARAMETRO_BALANCA = :id, ESTACAO = :estacao"),
               {{QStringLiteral("id"), 1000 + n},
                {QStringLiteral("estacao"), QStringLiteral("PLANTA-%1").arg(n)}});
        c.exec(QStringLiteral("INSERT INTO ZELTA_PCP.PARAMETRO_BALANCA SELECT * FROM W"));
        c.exec(QStringLiteral("DROP TABLE W"));
    }
    // The day's open carcasses in slaughter order, dealt out one by one: neighbours of a lot
    // go to different stations.
    std::vector<int> open;
    {
        db::Query q(c);
        q.prepare(QStringLiteral(
            "SELECT SEQUENCIA_ABATE FROM ZELTA_PEC.REGISTRO_ABATE WHERE DATA_ABATE >= :dia "
            "AND COALESCE(CLASSIFICADO, 0) = 0 AND COALESCE(CLASSIFICADO_BANDA_B, 0) = 0 "
            "ORDER BY SEQUENCIA_ABATE"));
        q.bind(QStringLiteral("dia"), QDate::currentDate());
        q.exec();
        while (q.next())
            open.push_back(q.value(0).toInt());
    }
    const int perStation =
        std::min<int>(seconds * 1000 / kPaceMs / 2, static_cast<int>(open.size()) / stations);
    const QString day = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    QTemporaryDir run;
    const QString go = run.filePath(QStringLiteral("go"));
    const qint64 logFrom = logSize();
    for (auto _ : state) {
        std::vector<std::unique_ptr<QProcess>> children;
        for (int n = 1; n <= stations; ++n) {
            auto& p = children.emplace_back(std::make_unique<QProcess>());
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("ClientName"), QStringLiteral("PLANTA-%1").arg(n));
            p->setProcessEnvironment(env);
            QStringList arguments{day, run.filePath(QStringLiteral("lpt1-%1.txt").arg(n)), go,
                                  QString::number(kPaceMs)};
            for (int i = 0; i < perStation; ++i)
                arguments << QString::number(open[static_cast<size_t>(i * stations + n - 1)]);
            p->start(QStringLiteral(STATION_CHILD_PATH), arguments);
            p->waitForStarted(10000);
            p->write(connectionText.toUtf8());
            p->closeWriteChannel();
        }
        for (auto& p : children) {
            QByteArray started;
            while (!started.contains("PRONTO\n") && p->waitForReadyRead(120000))
                started += p->readAll();
        }
        QFile(go).open(QIODevice::WriteOnly);
        std::vector<double> took;
        int refused = 0;
        for (auto& p : children) {
            p->waitForFinished(seconds * 3000);
            for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
                if (line.startsWith("SALVO "))
                    took.push_back(line.split(' ').value(3).toDouble() / 1000.0);
                else if (line.startsWith("MENSAGEM"))
                    ++refused;
            }
        }
        if (took.empty()) {
            state.SkipWithError("no station stored a half");
            return;
        }
        reportSave(state, took, false);
        state.counters["halves"] = static_cast<double>(took.size());
        state.counters["messages"] = refused;
    }
    state.counters["lock_waits_over_100ms"] = lockWaitsLogged(logFrom);
    state.counters["weighings_held_twice"] =
        db::scalar(
            c, QStringLiteral(
                   "SELECT COUNT(*) FROM (SELECT ID_CARCACA_PESAGEM FROM ZELTA_PEC.REGISTRO_ABATE "
                   "WHERE ID_CARCACA_PESAGEM IS NOT NULL GROUP BY ID_CARCACA_PESAGEM HAVING "
                   "COUNT(*) > 1) D"))
            .toDouble();
}

BENCHMARK(BM_PlantStations)
    ->ArgName("stations")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
