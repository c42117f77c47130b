/*
 * Turns ranges of carcass numbers into badge lists and replay scripts, runs the station program on
 * them as a child process, and reads the day's records back to judge the result. SetUp fills the
 * plant and fixes `firstOpen_`, the lower bound that both the consistency check and the count of
 * classified halves use, so it has to finish before a host starts. A test then writes a script,
 * starts a host, and waits for it or kills it. After that, the records can be filtered back into a
 * shorter badge list for the next run.
 */
#include "HostShift.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <stdexcept>

#include "db/Query.h"

// Copies this process's environment at the time of the call, so the child sees whatever is set
// then; the insert replaces an inherited ZELTA_PASSWORD.
QProcessEnvironment hostEnvironment(const QString& password) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZELTA_PASSWORD"), password);
    return env;
}

// Lines must end in CRLF to be told apart. The join writes a backslash and an n, not a line break:
// "A=1", "Password=x", "B=2" become A=1\nB=2 as one argument.
QString commandLineText(const QString& text) {
    QStringList kept;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        if (!line.startsWith(QLatin1String("PASSWORD="), Qt::CaseInsensitive))
            kept << line;
    return kept.join(QStringLiteral("\\n"));
}

std::unique_ptr<tracesim::TraceServiceSimulator> demoTraceService() {
    QFile config(QStringLiteral(CLASSIF_DEMO_TRACE_CONFIG));
    if (!config.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " CLASSIF_DEMO_TRACE_CONFIG);
    return std::make_unique<tracesim::TraceServiceSimulator>(
        tracesim::parseSimulatorConfig(config.readAll().toStdString()));
}

// The badge is cut after four characters: "0061A" with a pause of 150 gives "packet 0061{HOJE}A"
// and "wait 150". {HOJE} stays as it is in the script. With no badges the script still waits and
// closes, so a host given it can end.
QString ShiftReads::script() const {
    QString script = QStringLiteral("wait 800\n");
    for (const QString& badge : badges)
        script += QStringLiteral("packet %1{HOJE}%2\nwait %3\n")
                      .arg(badge.left(4), badge.mid(4))
                      .arg(pauseMs);
    return script + QStringLiteral("wait 1500\nclose\n");
}

// Both ends are included, and first > last gives an empty list. Numbers are padded to four digits
// because script() cuts there: 61 becomes "0061A" and "0061B", while 10000 would be cut as "1000"
// and "0A".
ShiftReads bothHalves(int first, int last, int pauseMs) {
    ShiftReads reads;
    reads.pauseMs = pauseMs;
    for (int seq = first; seq <= last; ++seq)
        for (const char* half : {"A", "B"})
            reads.badges << QStringLiteral("%1%2")
                                .arg(seq, 4, 10, QLatin1Char('0'))
                                .arg(QLatin1String(half));
    return reads;
}

QString shiftScript(int first, int last, int pauseMs) {
    return bothHalves(first, last, pauseMs).script();
}

void HostShiftTest::SetUp() {
    PlantTest::SetUp();
    // A skip or fatal failure in the base only leaves the base's own SetUp, so it has to be tested
    // here before the plant is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    // Comes before the plant is filled, because dayOptions() reads the service's URL through this
    // pointer.
    trace_ = demoTraceService();
    fillDemoPlant(plant().owner(), dayOptions());
    firstOpen_ =
        db::scalar(plant().owner(),
                   QStringLiteral("SELECT MIN(SEQUENCIA_ABATE) FROM ZELTA_PEC.REGISTRO_ABATE "
                                  "WHERE DATA_ABATE = :dia AND COALESCE(CLASSIFICADO, 0) = 0"),
                   {{QStringLiteral("dia"), QDate::currentDate().startOfDay()}})
            .toInt();
    // The demo prints every save; these tests are about what is stored.
    plant().owner().exec(
        QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET LOCAL_IMP_ETQ_RASTREABILIDADE = 1"));
}

PlantDayOptions HostShiftTest::dayOptions() {
    PlantDayOptions day;
    day.today = QDate::currentDate();
    // Has to equal the ClientName that `station_` sets, so that the plant and the hosts name the
    // same workstation.
    day.workstation = QStringLiteral("CLASSIF-TESTE");
    day.traceServiceUrl = QString::fromStdString(trace_->baseUrl());
    return day;
}

QStringList HostShiftTest::connection(const QString& company) {
    return {QStringLiteral("--connection-text"), commandLineText(plant().connectionText(company))};
}

QProcess* HostShiftTest::startHost(const QString& script, QTemporaryDir& dir) {
    // Numbered by the hosts held now. After `hosts_` is cleared the count restarts at 0 and the
    // old script is overwritten.
    const QString path = dir.filePath(QStringLiteral("script-%1.txt").arg(hosts_.size()));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    // Closing flushes the script to disk before the host starts reading it.
    f.close();
    auto* p = new QProcess();
    // `hosts_` owns the process; clearing it destroys the process and leaves the returned pointer
    // dangling.
    hosts_.emplace_back(p);
    p->setProcessEnvironment(hostEnvironment());
    p->setWorkingDirectory(dir.path());
    p->start(QStringLiteral(CLASSIF_HOST_PATH), connection() << QStringLiteral("--settings")
                                                             << TestPlant::settingsFile()
                                                             << QStringLiteral("--script") << path);
    // A failed start is recorded but the pointer is still returned, since a fatal assertion cannot
    // be used in a function that returns a value.
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
}

void HostShiftTest::expectWholeOrNothing() {
    db::Query rows(plant().owner());
    rows.prepare(QStringLiteral(
        "SELECT R.SEQUENCIA_ABATE, COALESCE(R.CLASSIFICADO, 0), R.ID_CARCACA_PESAGEM, "
        "R.CRACHA, R.ULTIMO_PONTO_ATUALIZADO, "
        "(SELECT COUNT(*) FROM ZELTA_PEC.HISTORICO_ANOMALIA H "
        " WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND H.BANDA = 'A'), "
        "COALESCE(R.CLASSIFICADO_BANDA_B, 0), R.USUARIO_CLASS_BANDA_B, R.ID_TIPIFICACAO_B, "
        "(SELECT COUNT(*) FROM ZELTA_PEC.HISTORICO_ANOMALIA H "
        " WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND H.BANDA = 'B') "
        "FROM ZELTA_PEC.REGISTRO_ABATE R WHERE R.DATA_ABATE = :dia "
        "AND R.SEQUENCIA_ABATE >= :primeira ORDER BY R.SEQUENCIA_ABATE"));
    rows.bind(QStringLiteral("dia"), QDate::currentDate().startOfDay());
    rows.bind(QStringLiteral("primeira"), firstOpen_).exec();
    while (rows.next()) {
        SCOPED_TRACE(rows.value(0).toInt());
        const bool classifiedA = rows.value(1).toInt() == 1;
        const bool classifiedB = rows.value(6).toInt() == 1;
        // What the carcass's first classified half stamps on the record, whichever half it was.
        const bool either = classifiedA || classifiedB;
        // With A classified and B not, the link, the slash in the badge and FIN must be present,
        // while B's user and destination must be empty and its anomaly count 0.
        EXPECT_EQ(!rows.value(2).isNull(), either);
        EXPECT_EQ(rows.value(3).toString().contains(QLatin1Char('/')), either);
        EXPECT_EQ(rows.value(4).toString() == QLatin1String("FIN"), either);
        // Each half's own columns and anomalies.
        if (!classifiedA) {
            EXPECT_EQ(rows.value(5).toInt(), 0);
        }
        EXPECT_EQ(!rows.value(7).toString().isEmpty(), classifiedB);
        EXPECT_EQ(!rows.value(8).isNull(), classifiedB);
        // Checked in one direction only: a classified half may have no anomalies, but an
        // unclassified one must have none.
        if (!classifiedB) {
            EXPECT_EQ(rows.value(9).toInt(), 0);
        }
    }
}

// Each record adds 0, 1 or 2. The inner COALESCEs keep a NULL half from turning the whole record's
// sum NULL; the outer one gives 0 when no record matches. Records (1,1), (1,NULL) and (0,0) give
// 3.
qlonglong HostShiftTest::classifiedHalves() {
    return db::scalar(plant().owner(),
                      QStringLiteral("SELECT COALESCE(SUM(COALESCE(CLASSIFICADO, 0) + "
                                     "COALESCE(CLASSIFICADO_BANDA_B, 0)), 0) FROM "
                                     "ZELTA_PEC.REGISTRO_ABATE WHERE DATA_ABATE = :dia AND "
                                     "SEQUENCIA_ABATE >= :primeira"),
                      {{QStringLiteral("dia"), QDate::currentDate().startOfDay()},
                       {QStringLiteral("primeira"), firstOpen_}})
        .toLongLong();
}

ShiftReads HostShiftTest::stillOpen(const ShiftReads& reads) {
    db::Query rows(plant().owner());
    rows.prepare(QStringLiteral(
        "SELECT SEQUENCIA_ABATE, COALESCE(CLASSIFICADO, 0), COALESCE(CLASSIFICADO_BANDA_B, 0) "
        "FROM ZELTA_PEC.REGISTRO_ABATE WHERE DATA_ABATE = :dia"));
    rows.bind(QStringLiteral("dia"), QDate::currentDate().startOfDay()).exec();
    QSet<QString> done;
    while (rows.next()) {
        // Padded as bothHalves() does it, since the badges are compared as text: "61A" would never
        // match "0061A".
        const QString seq =
            QStringLiteral("%1").arg(rows.value(0).toInt(), 4, 10, QLatin1Char('0'));
        if (rows.value(1).toInt() == 1)
            done << seq + QLatin1Char('A');
        if (rows.value(2).toInt() == 1)
            done << seq + QLatin1Char('B');
    }
    // With only half A of 1201 classified, "1201A" and "1201B" leave "1201B". A badge with no
    // record today also stays in the list.
    ShiftReads open;
    open.pauseMs = reads.pauseMs;
    for (const QString& badge : reads.badges)
        if (!done.contains(badge))
            open.badges << badge;
    return open;
}
