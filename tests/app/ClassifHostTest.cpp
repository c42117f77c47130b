// The plug-in as the suite's host sees it, through classif-host: its exports, the session it
// opens, the modal clock check and what a bad connection text gives back.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <memory>
#include <vector>

#include "ExpectedOutput.h"
#include "HostShift.h"
#include "ScopedEnv.h"
#include "TestPlant.h"
#include "db/Query.h"
#include "db/substitute/Substitute.h"
#include "tools/demo/DemoPlantDay.h"
#include "tools/printer-sim/PrinterSimulator.h"
#include "tools/trace-sim/TraceServiceSimulator.h"

namespace {

struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;
    bool shows(const QString& line) const { return out.split(QLatin1Char('\n')).contains(line); }
    // The host's error line (Qt may add its own warnings around it).
    QString error() const {
        for (const QString& line : err.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Erro: ")))
                return line;
        return {};
    }
};

HostRun runHost(const QStringList& args, const QString& script = QString(),
                const QString& workDir = QString(),
                const QString& password = QLatin1String(kTestPassword)) {
    QTemporaryDir dir;
    QStringList all = args;
    all << QStringLiteral("--settings") << TestPlant::settingsFile();
    if (!script.isNull()) {
        const QString path = dir.filePath(QStringLiteral("script.txt"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(script.toUtf8());
        f.close();
        all << QStringLiteral("--script") << path;
    }
    QProcess p;
    p.setProcessEnvironment(hostEnvironment(password));
    p.setWorkingDirectory(workDir.isEmpty() ? dir.path() : workDir);
    p.start(QStringLiteral(CLASSIF_HOST_PATH), all);
    p.waitForFinished(120000);
    HostRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

const QString kClockWarning =
    QStringLiteral("MESSAGE: Data/hora do servidor é muito diferente do computador local.");
const QString kStationShown = QStringLiteral("WINDOW: Classificação Final");

TEST(PluginExports, ExactlyTheFiveEntryPoints) {
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QStringLiteral(CLASSIF_PLUGIN_PATH)});
    ASSERT_TRUE(nm.waitForFinished(30000));
    QStringList names;
    for (const QString& line :
         QString::fromUtf8(nm.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty())
            continue;
        // The linker may keep local entries in the dynamic table (the version script's
        // "local: *" turns a template's unique symbol defined by two objects into one); a local
        // symbol (lower-case type but u, v and w) resolves nothing for the host, so only the
        // global ones are exports.
        const QChar type = line.section(QLatin1Char(' '), -2, -2).at(0);
        if (type.isLower() && !QStringLiteral("uvw").contains(type))
            continue;
        names << line.section(QLatin1Char(' '), -1);
    }
    names.sort();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("DBSyncXE"), QStringLiteral("Ex_F_ClassificacaoFinal"),
                           QStringLiteral("Ex_F_ClassificacaoFinalPesagem"),
                           QStringLiteral("LibExit"), QStringLiteral("SetEmpresa")}));
}

class ClassifHostTest : public PlantTest {
  protected:
    QStringList connection(const QString& company = QStringLiteral("1")) {
        return {QStringLiteral("--connection-text"),
                commandLineText(plant().connectionText(company))};
    }
};

TEST_P(ClassifHostTest, TheStationWorksForTheDefaultCompanyOrZero) {
    HostRun given = runHost(connection(QStringLiteral("3")), QStringLiteral("texts\n"));
    EXPECT_EQ(given.exitCode, 0) << given.err.toStdString();
    EXPECT_TRUE(given.shows(kStationShown)) << given.out.toStdString();
    EXPECT_TRUE(given.shows(QStringLiteral("TEXT: lblEmpresa: Empresa: 3")))
        << given.out.toStdString();

    HostRun missing = runHost(connection(QString()), QStringLiteral("texts\n"));
    EXPECT_TRUE(missing.shows(QStringLiteral("TEXT: lblEmpresa: Empresa: 0")))
        << missing.out.toStdString();

    HostRun switched =
        runHost(connection() << QStringLiteral("--set-empresa") << QStringLiteral("4"),
                QStringLiteral("texts\n"));
    EXPECT_TRUE(switched.shows(QStringLiteral("TEXT: lblEmpresa: Empresa: 4")))
        << switched.out.toStdString();
}

TEST_P(ClassifHostTest, NamesOfTheConnectionTextAreFoundInLowerCase) {
    QString text = plant().connectionText(QStringLiteral("2"));
    for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"})
        text.replace(QLatin1String(name), QString::fromLatin1(name).toLower());
    HostRun r = runHost({QStringLiteral("--connection-text"), commandLineText(text)},
                        QStringLiteral("texts\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.shows(QStringLiteral("TEXT: lblEmpresa: Empresa: 2"))) << r.out.toStdString();
}

TEST_P(ClassifHostTest, AModalStationRefusesAServerClockMoreThanThreeHoursOff) {
    struct Case {
        qint64 offset;
        bool opens;
    } cases[] = {{3 * 3600, true}, {3 * 3600 + 60, false}, {-(3 * 3600 + 60), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        db::setSubstituteClockOffset(plant().owner(), c.offset);
        for (const QString& station : {QStringLiteral("final"), QStringLiteral("pesagem")}) {
            SCOPED_TRACE(station.toStdString());
            HostRun r = runHost(
                connection() << QStringLiteral("--modal") << QStringLiteral("--station") << station,
                QString(QStringLiteral("")));
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_EQ(r.shows(kStationShown), c.opens) << r.out.toStdString();
            EXPECT_EQ(r.shows(kClockWarning), !c.opens) << r.out.toStdString();
        }
    }
    // Without the modal flag nothing is checked.
    db::setSubstituteClockOffset(plant().owner(), 10 * 3600);
    HostRun free = runHost(connection(), QString(QStringLiteral("")));
    EXPECT_TRUE(free.shows(kStationShown)) << free.out.toStdString();
    EXPECT_FALSE(free.shows(kClockWarning));
}

TEST_P(ClassifHostTest, ABadConnectionTextEndsInAClearErrorAndShowsNoStation) {
    const QString good = plant().connectionText();
    const QString wrongPassword = QStringLiteral("SenhaErrada-123");
    struct Case {
        QString text;
        QString password;
        QString errorPart;
    } cases[] = {
        {good, wrongPassword, QString()},
        {QStringLiteral("SERVER NAME=PLANTA_ORACLE\r\nUSER NAME=operador\r\n"), wrongPassword,
         QStringLiteral("QOCI")},
        {good + QStringLiteral("linha sem igual\r\n"), QLatin1String(kTestPassword),
         QStringLiteral("linha 4")},
    };
    for (const Case& c : cases) {
        QTemporaryDir work;
        HostRun r = runHost({QStringLiteral("--connection-text"), commandLineText(c.text)},
                            QString(QStringLiteral("")), work.path(), c.password);
        SCOPED_TRACE(r.err.toStdString());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_FALSE(r.error().isEmpty());
        EXPECT_TRUE(r.error().contains(c.errorPart));
        EXPECT_FALSE(r.shows(kStationShown));
        for (const QString& output : {r.out, r.err}) {
            EXPECT_FALSE(output.contains(wrongPassword));
            EXPECT_FALSE(output.contains(QLatin1String(kTestPassword)));
            EXPECT_FALSE(output.contains(QLatin1String(kTestRolePassword)));
        }
        EXPECT_TRUE(QDir(work.path())
                        .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                        .contains(QStringLiteral("script.txt")) == false);
    }
}

// Every local user reads a process's command line (ps, /proc/PID/cmdline): a password there is
// refused outright, and a run with the password in ZELTA_PASSWORD shows none.
TEST_P(ClassifHostTest, NoPasswordOnTheCommandLine) {
    QString withPassword = plant().connectionText();
    withPassword.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    for (const QString& name : {QStringLiteral("PASSWORD"), QStringLiteral("password")}) {
        const HostRun refused =
            runHost({QStringLiteral("--connection-text"),
                     QString(withPassword).replace(QLatin1String("PASSWORD"), name)},
                    QString(QStringLiteral("")));
        EXPECT_EQ(refused.exitCode, 2);  // a usage error, before anything is loaded
        EXPECT_TRUE(refused.error().contains(QStringLiteral("PASSWORD")) &&
                    refused.error().contains(QStringLiteral("ZELTA_PASSWORD")))
            << refused.err.toStdString();
        EXPECT_FALSE(refused.shows(kStationShown));
        EXPECT_FALSE(refused.err.contains(QLatin1String(kTestPassword)));
    }

    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("script.txt"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("wait 3000\nclose\n");
    f.close();
    QProcess host;
    host.setProcessEnvironment(hostEnvironment());
    host.setWorkingDirectory(dir.path());
    host.start(QStringLiteral(CLASSIF_HOST_PATH),
               connection() << QStringLiteral("--settings") << TestPlant::settingsFile()
                            << QStringLiteral("--script") << script);
    ASSERT_TRUE(host.waitForStarted(10000));
    QThread::msleep(1500);
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(host.processId()));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QByteArray seen = cmdline.readAll();
    EXPECT_TRUE(seen.contains("SERVER NAME"));
    EXPECT_FALSE(seen.contains(kTestPassword));
    EXPECT_FALSE(seen.contains(kTestRolePassword));
    ASSERT_TRUE(host.waitForFinished(60000));
    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    EXPECT_EQ(host.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.split(QLatin1Char('\n')).contains(kStationShown)) << out.toStdString();
}

TEST_P(ClassifHostTest, AScriptAnswersTheDialogsItSeesAndRefusesWhatItCannotDo) {
    db::setSubstituteClockOffset(plant().owner(), 5 * 3600);
    HostRun answered =
        runHost(connection() << QStringLiteral("--modal"), QStringLiteral("answer OK\n"));
    EXPECT_EQ(answered.exitCode, 0) << answered.err.toStdString();
    EXPECT_TRUE(answered.shows(kClockWarning)) << answered.out.toStdString();
    EXPECT_FALSE(answered.out.contains(QStringLiteral("ANSWER:")));

    // Packets go out on a serial line of the host's own; a line nobody reads fills up, and the
    // script says so instead of pretending the reader took it.
    db::setSubstituteClockOffset(plant().owner(), 0);
    HostRun packet = runHost(connection(), QStringLiteral("packet 0012150620250A\n"));
    EXPECT_EQ(packet.exitCode, 0) << packet.out.toStdString();
    HostRun flood = runHost(connection(), QStringLiteral("raw ") +
                                              QString(70000, QLatin1Char('7')) + QLatin1Char('\n'));
    EXPECT_EQ(flood.exitCode, 1);
    EXPECT_TRUE(flood.out.contains(QStringLiteral("SCRIPT ERROR: linha 1")))
        << flood.out.toStdString();

    HostRun unknown = runHost(connection(), QStringLiteral("dance\n"));
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.error().contains(QStringLiteral("dance"))) << unknown.err.toStdString();
}

// Today's demo plant at this test's workstation, its printers writing into a folder of the test
// and its saves reported to the demo's traceability service.
struct DemoLine {
    explicit DemoLine(db::Database& owner, const QDate& today = QDate::currentDate()) {
        PlantDayOptions day;
        day.today = today;
        day.workstation = QStringLiteral("CLASSIF-TESTE");
        day.traceServiceUrl = QString::fromStdString(trace->baseUrl());
        fillDemoPlant(owner, day);
    }
    const std::unique_ptr<tracesim::TraceServiceSimulator> trace = demoTraceService();
    const ScopedEnv station{"ClientName", QStringLiteral("CLASSIF-TESTE")};
    QTemporaryDir labels;
    const ScopedEnv printer1{"ZELTA_IMPRESSORA_LPT1", labels.filePath(QStringLiteral("lpt1.txt"))};
    const ScopedEnv printer2{"ZELTA_IMPRESSORA_LPT2", labels.filePath(QStringLiteral("lpt2.txt"))};
};

TEST_P(ClassifHostTest, AScriptReplaysAShiftOnTheDemoPlant) {
    const DemoLine demo(plant().owner());
    const QTemporaryDir& labels = demo.labels;

    // The half-order check on: each half gets its final destination before this station.
    plant().owner().exec(
        QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET VALIDA_CLASSIF_FINAL_BANDA = 1"));
    plant().owner().exec(QStringLiteral(
        "UPDATE ZELTA_PEC.REGISTRO_ABATE SET PROCEDENCIA_FINAL = 4, PROCEDENCIA_FINAL_B = 4"));
    const auto reads = [](int first, int last, const char* order) {
        QString lines;
        for (int seq = first; seq <= last; ++seq)
            for (const char* half : {order, order + 1})
                lines += QStringLiteral("packet %1{HOJE}%2\nwait 100\n")
                             .arg(seq, 4, 10, QLatin1Char('0'))
                             .arg(QLatin1Char(*half));
        return lines;
    };
    // Twenty-five carcasses, half A then half B, each read by the serial reader and saved at
    // once; then a half B read before its half A, which the check refuses.
    QString script = QStringLiteral("wait 800\n") + reads(61, 85, "AB") +
                     QStringLiteral("packet 0086{HOJE}B\nwait 300\nanswer OK\n");
    script += QStringLiteral(
        "wait 1500\n"
        // a reader code picks destination 2
        "key F6\n"
        "type xF62\n"
        "key Return\n"
        "texts\n"
        // manual mode asks a login; cancelled, it stays off
        "click chkManual\n"
        "answer Cancela\n"
        "texts\n"
        // a badge already read: the message closes by itself
        "packet 0061{HOJE}B\n"
        "wait 3300\n"
        // and the keyboard reaches the station again
        "key F4\n"
        "texts\n"
        "close\n");
    const HostRun r = runHost(connection(), script);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    for (const char* line : {
             "MESSAGE: Atenção! É necessário ler a Etiqueta da banda \"A\" desta Sequência de "
             "Abate",
             "TEXT: cbDestino: EXPORTACAO CHINA",
             // chosen in one scan, the next scan is a badge
             "FOCUS: edtCracha",
             "WINDOW: Login",
             "TEXT: chkManual: [ ] <F2> Manual",
             "MESSAGE: Crachá inexistente ou Já foi Lido ! ",
             "TEXT: chkImpressaoAutomatica: [ ] <F4> Impressão Automática",
             "BUTTON: btnGravar: <F9> Grava e Imprime",
         })
        EXPECT_TRUE(r.shows(QString::fromUtf8(line))) << line << "\n" << r.out.toStdString();
    // The grids and the window's size are there for a script to check.
    EXPECT_TRUE(r.out.contains(QStringLiteral("SIZE: "))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("ROW: "))) << r.out.toStdString();
    EXPECT_EQ(r.out.count(QStringLiteral("MESSAGE:")), 2) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("ANSWER:"))) << r.out.toStdString();

    // Without the check, the other twenty-five are read half B first: each half still takes its
    // own carcass's weighing.
    plant().owner().exec(
        QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET VALIDA_CLASSIF_FINAL_BANDA = 0"));
    const HostRun second =
        runHost(connection(), QStringLiteral("wait 800\n") + reads(86, 110, "BA") +
                                  QStringLiteral("wait 1500\nclose\n"));
    EXPECT_EQ(second.exitCode, 0) << second.out.toStdString() << second.err.toStdString();
    EXPECT_FALSE(second.out.contains(QStringLiteral("MESSAGE:"))) << second.out.toStdString();

    db::Query rows(plant().owner());
    rows.prepare(QStringLiteral(
        "SELECT SEQUENCIA_ABATE, CRACHA, CLASSIFICADO, CLASSIFICADO_BANDA_B, "
        "ULTIMO_PONTO_ATUALIZADO, ID_CARCACA_PESAGEM, IMPRIMIU, ID_TIPIFICACAO, ID_TIPIFICACAO_B "
        "FROM ZELTA_PEC.REGISTRO_ABATE WHERE DATA_ABATE = :dia AND SEQUENCIA_ABATE BETWEEN 61 "
        "AND 110 ORDER BY SEQUENCIA_ABATE"));
    rows.bind(QStringLiteral("dia"), QDate::currentDate().startOfDay()).exec();
    int seen = 0;
    while (rows.next()) {
        const int seq = rows.value(0).toInt();
        SCOPED_TRACE(seq);
        ++seen;
        EXPECT_EQ(rows.value(1).toString(),
                  QStringLiteral("%1/%2").arg(seq, 4, 10, QLatin1Char('0')).arg(seq));
        EXPECT_EQ(rows.value(2).toInt(), 1);
        EXPECT_EQ(rows.value(3).toInt(), 1);
        EXPECT_EQ(rows.value(4).toString(), QStringLiteral("FIN"));
        EXPECT_EQ(rows.value(5).toInt(), seq);  // the carcass's own weighing
        EXPECT_EQ(rows.value(6).toInt(), 1);
        EXPECT_FALSE(rows.value(7).isNull());
        EXPECT_EQ(rows.value(8), rows.value(7));
    }
    EXPECT_EQ(seen, 50);
    // Each job is appended to the printer file: the shift's labels are all there, in order.
    QFile shift(labels.filePath(QStringLiteral("lpt1.txt")));
    ASSERT_TRUE(shift.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(shift.readAll());
    EXPECT_GE(printed.indexOf(QStringLiteral("0061/61")), 0);
    EXPECT_GT(printed.indexOf(QStringLiteral("0110/110")),
              printed.indexOf(QStringLiteral("0061/61")));
}

// What a scripted shift prints that is not the same from one run to the next: the demo's day
// is today, and its carcasses were weighed and classified in the minutes before the demo was
// made. Today's date prints as {HOJE} (dd/mm/yyyy, or ddmmyyyy in a badge) and a time of day as
// {HORA} (hh:mm or hh:mm:ss); any other date is compared as it is.
QList<Volatile> shiftVolatiles() {
    const QDate today = QDate::currentDate();
    return {
        Volatile::literal(today.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("{HOJE}")),
        Volatile::literal(today.toString(QStringLiteral("ddMMyyyy")), QStringLiteral("{HOJE}")),
        {QRegularExpression(QStringLiteral("\\b\\d\\d:\\d\\d(:\\d\\d)?\\b")),
         QStringLiteral("{HORA}")}};
}

TEST_P(ClassifHostTest, TheDemoShiftClassifiesEachCarcassAsItsDocumentSays) {
    const DemoLine demo(plant().owner());
    QFile shift(QStringLiteral(CLASSIF_DEMO_SHIFT));
    ASSERT_TRUE(shift.open(QIODevice::ReadOnly));
    const HostRun r = runHost(connection(), QString::fromUtf8(shift.readAll()));
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // Everything the operator saw, in order.
    EXPECT_TRUE(matchesExpectedFile(
        r.out.toUtf8(), QStringLiteral("app/scripts/demo-shift.expected"), shiftVolatiles()));
    // Exactly the two refusals the shift shows on purpose.
    QStringList messages;
    for (const QString& line : r.out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("MESSAGE: ")))
            messages << line;
    EXPECT_EQ(messages,
              (QStringList{QStringLiteral("MESSAGE: Crachá inexistente ou Já foi Lido ! "),
                           QStringLiteral("MESSAGE: Data da Etiqueta Inválida: 01/01/2020")}));
    // Each carcass has its document's age band and nothing was disqualified on the way.
    EXPECT_EQ(db::scalar(plant().owner(),
                         QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE R "
                                        "JOIN ZELTA_PEC.DIA D ON D.ID_DIA = R.ID_DIA "
                                        "WHERE R.SEQUENCIA_ABATE BETWEEN 61 AND 64 AND "
                                        "R.DATA_ABATE = :dia AND R.CLASSIFICADO = 1 AND "
                                        "R.CLASSIFICADO_BANDA_B = 1 AND R.ID_IDADE = D.ID_IDADE"),
                         {{QStringLiteral("dia"), QDate::currentDate().startOfDay()}})
                  .toInt(),
              4);
    EXPECT_EQ(db::scalar(plant().owner(),
                         QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.HISTORICO_ANOMALIA"))
                  .toInt(),
              0);
}

// The addressing shift on the demo plant: each refused address leaves the half where it was,
// the downgrade writes the reasons for every half in the address, and the reversed half is
// stored again where it was read the second time.
TEST_P(ClassifHostTest, TheAddressingShiftStoresWhereTheOperatorChoseAndNotesTheDowngrade) {
    const DemoLine demo(plant().owner());
    db::Database& owner = plant().owner();
    const QVariantMap dia{{QStringLiteral("dia"), QDate::currentDate().startOfDay()}};
    const auto number = [&owner, &dia](const QString& sql) {
        return db::scalar(owner, sql, dia).toLongLong();
    };
    // Carcass 60 hangs whole on rail 6 of chamber 2 until its half B is reversed.
    EXPECT_EQ(number(QStringLiteral(
                  "SELECT ID_ENDERECO_ALMOXARIFADO_B FROM ZELTA_PEC.REGISTRO_ABATE WHERE "
                  "DATA_ABATE = :dia AND SEQUENCIA_ABATE = 60")),
              16);
    // Halves of the day already hanging in rail 1 of chamber 2 with their final destination.
    const qint64 alreadyThere = number(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE DATA_ABATE = :dia AND "
        "ID_ENDERECO_ALMOXARIFADO = 11 AND PROCEDENCIA_CLASSFINAL IS NOT NULL) + "
        "(SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE DATA_ABATE = :dia AND "
        "ID_ENDERECO_ALMOXARIFADO_B = 11 AND PROCEDENCIA_CLASSFINAL_B IS NOT NULL)"));
    ASSERT_GE(alreadyThere, 2);

    QFile script(testSourcePath(QStringLiteral("app/addressing-shift.txt")));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const HostRun r = runHost(connection(), QString::fromUtf8(script.readAll()));
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // Each refusal on the message panel, the downgrade and the reversal asked, nothing left
    // unanswered.
    for (const char* text : {"Endereço não pode ser utilizado porque ele está bloqueado",
                             "Não é permitido endereçar Peças em Endereços",
                             "é do tipo Único e já existe um Peças endereçado!",
                             "MESSAGE: Produto não atende requisitos do destino",
                             "não é permitido misturar Produtos", "MESSAGE: Confirma o Estorno"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(text))) << text << "\n" << r.out.toStdString();
    EXPECT_TRUE(r.shows(QStringLiteral("WINDOW: Motivo de Desclassificação")))
        << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("ANSWER:"))) << r.out.toStdString();

    // Carcass 61: half A where the station started, half B where the downgrade was accepted;
    // carcass 121 on rail 2 of chamber 1, never on the one-product rail; carcass 60's half B,
    // reversed, stored again where the station started.
    db::Query rows(owner);
    rows.prepare(QStringLiteral(
        "SELECT SEQUENCIA_ABATE, CLASSIFICADO, CLASSIFICADO_BANDA_B, ID_ENDERECO_ALMOXARIFADO, "
        "ID_ENDERECO_ALMOXARIFADO_B, ID_REGISTRO_ABATE FROM ZELTA_PEC.REGISTRO_ABATE "
        "WHERE DATA_ABATE = :dia AND SEQUENCIA_ABATE IN (60, 61, 121) ORDER BY SEQUENCIA_ABATE"));
    rows.bind(QStringLiteral("dia"), dia.value(QStringLiteral("dia"))).exec();
    const std::vector<std::array<int, 5>> expected{
        {60, 1, 1, 16, 1}, {61, 1, 1, 1, 11}, {121, 1, 0, 2, 0}};
    QVariant carcass61;
    for (const auto& e : expected) {
        SCOPED_TRACE(e[0]);
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(0).toInt(), e[0]);
        for (int c = 1; c < 5; ++c)
            EXPECT_EQ(rows.value(c).toInt(), e[c]) << "column " << c;
        if (e[0] == 61)
            carcass61 = rows.value(5);
    }
    ASSERT_FALSE(rows.next());

    // Both ticked reasons (the first comes ticked) for every half in the address, this one with
    // its band B, each entry once; no other reason of the dialog anywhere.
    db::Query notes(owner);
    notes.prepare(QStringLiteral(
        "SELECT MOTIVO_DESCLASSIFICACAO, COUNT(*), COUNT(DISTINCT ID_REGISTRO_ABATE || BANDA), "
        "MIN(RESULTADO_CLASSIFICACAO), MAX(RESULTADO_CLASSIFICACAO), MIN(PONTO_CONTROLE), "
        "MAX(PONTO_CONTROLE) FROM ZELTA_PEC.HISTORICO_ANOMALIA WHERE MOTIVO_DESCLASSIFICACAO IN "
        "(SELECT SIGLA FROM ZELTA_PEC.MOTIVO_DESCLASSIFICACAO WHERE VISIB_ENDERECAMENTO = 1) "
        "GROUP BY MOTIVO_DESCLASSIFICACAO ORDER BY MOTIVO_DESCLASSIFICACAO"));
    notes.exec();
    QStringList reasons;
    while (notes.next()) {
        SCOPED_TRACE(notes.value(0).toString().toStdString());
        reasons << notes.value(0).toString();
        EXPECT_EQ(notes.value(1).toLongLong(), alreadyThere + 1);
        EXPECT_EQ(notes.value(2).toLongLong(), alreadyThere + 1);
        EXPECT_EQ(notes.value(3).toString(), QStringLiteral("NE"));
        EXPECT_EQ(notes.value(4).toString(), QStringLiteral("NE"));
        EXPECT_EQ(notes.value(5).toString(), QStringLiteral("FIN"));
        EXPECT_EQ(notes.value(6).toString(), QStringLiteral("FIN"));
    }
    EXPECT_EQ(reasons, (QStringList{QStringLiteral("ACAB"), QStringLiteral("HEMAT")}));
    EXPECT_EQ(db::scalar(owner,
                         QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.HISTORICO_ANOMALIA WHERE "
                                        "ID_REGISTRO_ABATE = :registro AND BANDA = 'B'"),
                         {{QStringLiteral("registro"), carcass61}})
                  .toInt(),
              2);
}

// A badge label carries the station's day, which is the server's: a script's {HOJE} is that day
// even when this computer's calendar shows another.
TEST_P(ClassifHostTest, AScriptsTodayIsTheServersDay) {
    const QDate serverDay = QDate::currentDate().addDays(2);
    db::setSubstituteClockOffset(plant().owner(), 2 * 24 * 3600);
    const DemoLine demo(plant().owner(), serverDay);
    const HostRun r =
        runHost(connection(), QStringLiteral("wait 800\npacket 0061{HOJE}A\nwait 800\nclose\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("MESSAGE:"))) << r.out.toStdString();
    EXPECT_EQ(db::scalar(plant().owner(),
                         QStringLiteral("SELECT CLASSIFICADO FROM ZELTA_PEC.REGISTRO_ABATE "
                                        "WHERE SEQUENCIA_ABATE = 61 AND DATA_ABATE = :dia"),
                         {{QStringLiteral("dia"), serverDay.startOfDay()}})
                  .toInt(),
              1);
}

// Each shift in app/scripts/NAME.txt, replayed on today's demo plant, shows the operator exactly
// what app/scripts/NAME.expected holds.
TEST_P(ClassifHostTest, ScriptedShiftsShowWhatTheirExpectedFilesHold) {
    const QDir scripts(testSourcePath(QStringLiteral("app/scripts")));
    const QStringList names = scripts.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << scripts.path().toStdString();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Each shift on a plant of its own: what one saves is not there for the next.
        TestPlant own(GetParam());
        const DemoLine demo(own.owner());
        QFile script(scripts.filePath(name));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        const HostRun r =
            runHost({QStringLiteral("--connection-text"), commandLineText(own.connectionText())},
                    QString::fromUtf8(script.readAll()));
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QString expected = name;
        expected.replace(QRegularExpression(QStringLiteral("\\.txt$")),
                         QStringLiteral(".expected"));
        EXPECT_TRUE(matchesExpectedFile(r.out.toUtf8(), QStringLiteral("app/scripts/") + expected,
                                        shiftVolatiles()));
    }
}

class ClassifHostShiftTest : public HostShiftTest {};

TEST_P(ClassifHostShiftTest, AStationKilledInTheMiddleOfSavesLeavesWholeClassificationsOnly) {
    QTemporaryDir dir;
    // Killed at different moments of a fast shift, so some kill lands inside a save.
    qlonglong before = 0;
    for (int killAfterMs : {1400, 1900, 2600}) {
        SCOPED_TRACE(killAfterMs);
        QProcess* host = startHost(shiftScript(61, 140, 5), dir);
        QThread::msleep(static_cast<unsigned long>(killAfterMs));
        host->kill();  // SIGKILL: no clean-up of any kind
        host->waitForFinished(10000);
        expectWholeOrNothing();
        const qlonglong now = classifiedHalves();
        EXPECT_GE(now, before);
        before = now;
    }
    EXPECT_GT(before, 0) << "no save finished before the kills";
    EXPECT_LT(before, 160) << "the shift ended before the kills";
}

TEST_P(ClassifHostShiftTest, TwoStationsSavingAtTheSameTimeBothSucceed) {
    if (GetParam() != TestBackend::Postgres)
        GTEST_SKIP() << "several stations on one database is the PostgreSQL set-up";
    // Two lines, one lot each, saving at the same time on the same day's records: each line
    // keeps its own order of halves, which the plant-wide check of that order cannot tell apart.
    // Both hang every half on the first address offered, so whether a half meets the other
    // line's halves of another destination there depends on how the two interleave: the
    // chamber's destination check is off too.
    plant().owner().exec(
        QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET VALIDA_CLASSIF_FINAL_BANDA = 0, "
                       "VALIDA_DESTINO_CAMARA = 0"));
    QTemporaryDir dir;
    QProcess* first = startHost(shiftScript(61, 80, 40), dir);
    QProcess* second = startHost(shiftScript(101, 120, 40), dir);
    for (QProcess* p : {first, second}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
        EXPECT_FALSE(out.contains(QStringLiteral("MESSAGE:"))) << out.toStdString();
    }
    db::Query rows(plant().owner());
    rows.prepare(QStringLiteral(
        "SELECT SEQUENCIA_ABATE, CLASSIFICADO, CLASSIFICADO_BANDA_B, ID_CARCACA_PESAGEM, "
        "ID_TIPIFICACAO, ID_TIPIFICACAO_B, USUARIO_CLASS_BANDA_B FROM ZELTA_PEC.REGISTRO_ABATE "
        "WHERE DATA_ABATE = :dia AND (SEQUENCIA_ABATE BETWEEN 61 AND 80 OR SEQUENCIA_ABATE "
        "BETWEEN 101 AND 120)"));
    rows.bind(QStringLiteral("dia"), QDate::currentDate().startOfDay()).exec();
    int seen = 0;
    while (rows.next()) {
        SCOPED_TRACE(rows.value(0).toInt());
        ++seen;
        EXPECT_EQ(rows.value(1).toInt(), 1);
        EXPECT_EQ(rows.value(2).toInt(), 1);
        EXPECT_EQ(rows.value(3).toInt(), rows.value(0).toInt());
        EXPECT_FALSE(rows.value(4).isNull());
        EXPECT_FALSE(rows.value(5).isNull());
        EXPECT_FALSE(rows.value(6).toString().isEmpty());
    }
    EXPECT_EQ(seen, 40);
}

TEST_P(ClassifHostShiftTest, TwoStationsCompetingForAChambersLastPlaceOneStoresTheOtherIsRefused) {
    if (GetParam() != TestBackend::Postgres)
        GTEST_SKIP() << "several stations on one database is the PostgreSQL set-up";
    db::Database& owner = plant().owner();
    const QVariantMap dia{{QStringLiteral("dia"), QDate::currentDate().startOfDay()},
                          {QStringLiteral("amanha"), QDate::currentDate().addDays(1).startOfDay()}};
    // Each station reads a carcass of its own: the plant-wide order of halves would hold the
    // second read against the first station's half A.
    owner.exec(
        QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET UTILIZA_END_CLASS_FINAL = 1, "
                       "VALIDA_DESTINO_CAMARA = 0, VALIDA_CLASSIF_FINAL_BANDA = 0"));
    owner.exec(QStringLiteral("UPDATE ZELTA_PCP.LINHA_PRODUCAO SET UTILIZA_PLANO_ARMAZENAGEM = 0"));
    // A chamber offered first, for one carcass, already holding half a carcass of the day: one
    // more half fits, a second does not.
    owner.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.CAMARA (ID_CAMARA, NUMERO_CAMARA, DESCRICAO, CAPACIDADE, "
        "SEQUENCIA_ARMAZENAGEM, ATIVO) VALUES (90, 90, 'ULTIMA VAGA', 1, 0, 1)"));
    owner.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, DESCRICAO, "
        "ID_CAMARA, CODIGO_ALMOXARIFADO, ATIVO, TIPO_ENDERECO, NUMERO_POSICOES, "
        "MODO_ARMAZENAGEM) SELECT 900, 'C90-T01', 90, MIN(CODIGO_ALMOXARIFADO), 1, 'C', 40, 'C' "
        "FROM ZELTA_MAT.ALMOXARIFADO"));
    owner.exec(QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_ENDERECO_ALMOXARIFADO_B = 900"
                              " WHERE ID_REGISTRO_ABATE = (SELECT MIN(ID_REGISTRO_ABATE) FROM "
                              "ZELTA_PEC.REGISTRO_ABATE WHERE DATA_ABATE >= :dia AND "
                              "DATA_ABATE < :amanha)"),
               dia);
    QTemporaryDir dir;
    QProcess* first =
        startHost(QStringLiteral("wait 800\npacket 0061{HOJE}A\nwait 2500\nclose\n"), dir);
    QProcess* second =
        startHost(QStringLiteral("wait 800\npacket 0062{HOJE}A\nwait 2500\nclose\n"), dir);
    QStringList refused;
    for (QProcess* p : {first, second}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
        if (out.contains(QStringLiteral("MESSAGE: Capacidade da Câmara Esgotada!")))
            refused << out;
    }
    EXPECT_EQ(refused.size(), 1);
    db::Query rows(owner);
    rows.prepare(QStringLiteral(
        "SELECT SEQUENCIA_ABATE, COALESCE(CLASSIFICADO, 0), ID_ENDERECO_ALMOXARIFADO, "
        "ID_CARCACA_PESAGEM FROM ZELTA_PEC.REGISTRO_ABATE WHERE DATA_ABATE >= :dia AND "
        "DATA_ABATE < :amanha AND SEQUENCIA_ABATE IN (61, 62) ORDER BY SEQUENCIA_ABATE"));
    rows.bind(QStringLiteral("dia"), dia.value(QStringLiteral("dia")));
    rows.bind(QStringLiteral("amanha"), dia.value(QStringLiteral("amanha")));
    rows.exec();
    int stored = 0, seen = 0;
    while (rows.next()) {
        SCOPED_TRACE(rows.value(0).toInt());
        ++seen;
        const bool classified = rows.value(1).toInt() == 1;
        stored += classified ? 1 : 0;
        // Whole or nothing: the refused half has no address and claimed no weighing.
        EXPECT_EQ(rows.value(2).toInt() == 900, classified);
        EXPECT_EQ(!rows.value(3).isNull(), classified);
    }
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(stored, 1);
}

// Every file under folder whose contents hold one of the secrets, with the secret found.
QStringList filesHolding(const QString& folder, const QStringList& secrets) {
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;  // a file the host holds open elsewhere: nothing it wrote can be read here
        const QByteArray bytes = f.readAll();
        for (const QString& secret : secrets)
            if (bytes.contains(secret.toUtf8()))
                found << f.fileName() + QStringLiteral(": ") + secret;
    }
    return found;
}

// A shift on the demo plant reports every save to the demo's traceability service; the API
// password and the tokens the service issued travel in the requests and nowhere else: not in
// what the host printed, the files it left (labels, daily log, working folder) nor the
// integration log.
TEST_P(ClassifHostTest, TraceabilitySecretsStayInTheRequests) {
    const DemoLine demo(plant().owner());
    QTemporaryDir work;
    const HostRun r = runHost(connection(), shiftScript(61, 64, 150), work.path());
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();

    // The service was told: a token per attempt, the classifications received and logged.
    QStringList secrets{QStringLiteral("senha-demo")};
    for (const std::string& token : demo.trace->service().tokensIssued())
        secrets << QString::fromStdString(token);
    ASSERT_GE(secrets.size(), 9) << r.out.toStdString();
    db::Query log(plant().owner());
    log.exec(
        QStringLiteral("SELECT SITUACAO, IDENTIFICADOR, JSON_ENVIO, JSON_RETORNO, "
                       "MENSAGEM_RETORNO FROM ZELTA_MAT.INTEGRACAO_LOG"));
    int executadas = 0;
    while (log.next()) {
        executadas += log.value(0).toString() == QLatin1String("Executada") ? 1 : 0;
        for (int column = 0; column < 5; ++column)
            for (const QString& secret : secrets)
                EXPECT_FALSE(log.value(column).toString().contains(secret))
                    << log.value(1).toString().toStdString();
    }
    EXPECT_EQ(executadas, 12);  // half A: band 1; half B: bands 1 and 2; four carcasses

    for (const QString& secret : secrets) {
        EXPECT_FALSE(r.out.contains(secret)) << r.out.toStdString();
        EXPECT_FALSE(r.err.contains(secret)) << r.err.toStdString();
    }
    const QString hostLogs =
        QFileInfo(QStringLiteral(CLASSIF_HOST_PATH)).dir().filePath(QStringLiteral("LogPDV"));
    for (const QString& folder : {work.path(), demo.labels.path(), hostLogs})
        EXPECT_EQ(filesHolding(folder, secrets), QStringList()) << folder.toStdString();
}

// "Carregar GRF" on the demo plant: the station's layout ticks the demo's logo package, the
// operator picks a port (LPT3, a network printer on 127.0.0.1 here) and sends; the printer gets
// the stored graphic byte for byte, the upload is logged and the port kept in PORT.INI of the
// host's folder.
TEST_P(ClassifHostTest, CarregarGrfSendsTheDemoLogoToANetworkPrinterAndLogsIt) {
    const DemoLine demo(plant().owner());
    printersim::PrinterSimulator printer;
    const ScopedEnv lpt3{"ZELTA_IMPRESSORA_LPT3",
                         QStringLiteral("tcp://127.0.0.1:%1").arg(printer.port())};
    QTemporaryDir work;
    const HostRun r = runHost(connection(),
                              QStringLiteral("wait 800\n"
                                             "click btnCarregarGRF\n"
                                             "wait 300\n"
                                             "dialog\n"
                                             // no port chosen yet
                                             "click btnConfirmar\n"
                                             "wait 300\n"
                                             "answer OK\n"
                                             "click btnPorta\n"
                                             "wait 300\n"
                                             "choose ComboBox1 LPT3\n"
                                             "click B_OK\n"
                                             "wait 300\n"
                                             // no package ticked
                                             "click btnDesmarcar\n"
                                             "click btnConfirmar\n"
                                             "wait 300\n"
                                             "answer OK\n"
                                             "tick LOGOTIPO FRIGORIFICO\n"
                                             "click btnConfirmar\n"
                                             "wait 300\n"
                                             "dialog\n"
                                             "click btnConfirmar\n"
                                             "wait 300\n"
                                             "answer OK\n"
                                             "dialog\n"
                                             "click B_Sair\n"
                                             "wait 200\n"
                                             "click B_Sair\n"
                                             "wait 200\n"
                                             "close\n"),
                              work.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList seen = {
        QStringLiteral("WINDOW: Impressão Etiquetas GRF"),
        QStringLiteral("ROW: grdPacotes: [x] | 1 | LOGOTIPO FRIGORIFICO <"),
        QStringLiteral("MESSAGE: A porta de impressão não foi selecionada!"),
        QStringLiteral("WINDOW: Porta Impressão"),
        QStringLiteral("MESSAGE: É Necessário selecionar ao menos um pacote com arquivo!"),
        QStringLiteral("WINDOW: Selecionar Arquivos"),
        QStringLiteral("ROW: grdArquivos: [x] | LOGO.GRF | 1 | LOGOTIPO FRIGORIFICO |  <"),
        QStringLiteral("MESSAGE: Procedimento de Envio concluído!"),
        QStringLiteral("TEXT: Memo1: SUCESSO: Arquivo LOGO.GRF OK!"),
        QStringLiteral("ROW: grdArquivos: [ ] | LOGO.GRF | 1 | LOGOTIPO FRIGORIFICO | Enviado com "
                       "sucesso! <"),
    };
    qsizetype from = 0;
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    for (const QString& line : seen) {
        const qsizetype at = lines.indexOf(line, from);
        EXPECT_GE(at, 0) << "not seen in order: " << line.toStdString() << "\n"
                         << r.out.toStdString();
        from = at < 0 ? from : at + 1;
    }
    EXPECT_FALSE(r.out.contains(QStringLiteral("SCRIPT ERROR"))) << r.out.toStdString();

    const QByteArray stored =
        db::scalar(plant().owner(), QStringLiteral("SELECT ARQUIVO FROM ZELTA_PCP.ARQUIVOS_GRF "
                                                   "WHERE ID_ARQUIVOS_GRF = 1"))
            .toByteArray();
    ASSERT_TRUE(stored.startsWith("~DGR:LOGO.GRF,")) << stored.toStdString();
    const std::vector<QByteArray> jobs = printer.jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], stored);

    db::Query log(plant().owner());
    log.exec(
        QStringLiteral("SELECT ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO, "
                       "ESTACAO_TRABALHO, PORTA_IMPRESSAO, USUARIO_IMPRESSAO "
                       "FROM ZELTA_PCP.ARQUIVOS_GRF_IMPRESSAO"));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toInt(), 1);
    EXPECT_EQ(log.value(1).toString(), QStringLiteral("LOGOTIPO FRIGORIFICO"));
    EXPECT_EQ(log.value(2).toString(), QStringLiteral("LOGO.GRF"));
    EXPECT_EQ(log.value(3).toString(), QStringLiteral("CLASSIF-TESTE"));
    EXPECT_EQ(log.value(4).toString(), QStringLiteral("LPT3"));
    EXPECT_EQ(log.value(5).toString(), QLatin1String(kTestUser));
    EXPECT_FALSE(log.next());

    QFile port(work.filePath(QStringLiteral("PORT.INI")));
    ASSERT_TRUE(port.open(QIODevice::ReadOnly));
    EXPECT_EQ(port.readAll(), QByteArray("[PORTA] LPT3"));
    // Closing the window took the station's layout out of the list it used.
    EXPECT_EQ(db::scalar(plant().owner(),
                         QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 99"))
                  .toInt(),
              0);
}

// --- The weighing station (classif-host --station pesagem)

// Thirty carcasses of the demo's day read in slaughter order after the last one printed, then
// one that skips a sequence: refused once, taken the second time. Each takes its lot's oldest
// weighing still free and prints its labels.
TEST_P(ClassifHostTest, TheWeighingStationLinksTheDemosCarcassesToTheirWeighings) {
    const DemoLine demo(plant().owner());
    QString script = QStringLiteral("wait 800\n");
    for (int seq = 61; seq <= 90; ++seq)
        script += QStringLiteral("packet %1\nwait 150\n").arg(seq, 4, 10, QLatin1Char('0'));
    script += QStringLiteral(
        "packet 0092\nwait 300\nanswer Não\nwait 300\n"
        "packet 0092\nwait 300\nanswer Sim\nwait 800\n"
        "texts\nclose\n");
    const HostRun r =
        runHost(connection() << QStringLiteral("--station") << QStringLiteral("pesagem"), script);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out.count(QStringLiteral("Existe sequência anterior a 92 não impressa.")), 2)
        << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Não existe pesagem"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Crachá inexistente"))) << r.out.toStdString();
    EXPECT_TRUE(r.shows(QStringLiteral("FOCUS: EditCracha"))) << r.out.toStdString();

    db::Query rows(plant().owner());
    rows.prepare(QStringLiteral(
        "SELECT R.SEQUENCIA_ABATE, R.CLASSIFICADO, R.IMPRIMIU, R.ULTIMO_PONTO_ATUALIZADO, "
        "R.ID_CARCACA_PESAGEM, R.ID_REGISTRO_ABATE, R.CRACHA, C.ID_TIPIFICACAO_GADO, "
        "R.ID_TIPIFICACAO FROM ZELTA_PEC.REGISTRO_ABATE R "
        "LEFT JOIN ZELTA_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
        "WHERE R.DATA_ABATE = :dia AND R.SEQUENCIA_ABATE BETWEEN 61 AND 92 "
        "ORDER BY R.SEQUENCIA_ABATE"));
    rows.bind(QStringLiteral("dia"), QDate::currentDate().startOfDay()).exec();
    int linked = 0;
    while (rows.next()) {
        const int seq = rows.value(0).toInt();
        SCOPED_TRACE(seq);
        if (seq == 91) {
            EXPECT_TRUE(rows.value(1).isNull());
            EXPECT_TRUE(rows.value(4).isNull());
            continue;
        }
        ++linked;
        EXPECT_EQ(rows.value(1).toInt(), 1);
        EXPECT_EQ(rows.value(2).toInt(), 1);
        EXPECT_EQ(rows.value(3).toString(), QStringLiteral("FIN"));
        // In order, each its own weighing (the demo keys a weighing like its record); 92, read
        // before 91, takes the oldest one left, 91's.
        const qlonglong own = rows.value(5).toLongLong();
        EXPECT_EQ(rows.value(4).toLongLong(), seq == 92 ? own - 1 : own);
        EXPECT_EQ(rows.value(6).toString(),
                  QStringLiteral("%1/%2").arg(seq, 4, 10, QLatin1Char('0')).arg(seq));
        EXPECT_EQ(rows.value(8), rows.value(7));
    }
    EXPECT_EQ(linked, 31);
    QFile printed(demo.labels.filePath(QStringLiteral("lpt1.txt")));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(printed.readAll());
    EXPECT_GE(text.indexOf(QStringLiteral("0061/61")), 0);
    EXPECT_GT(text.indexOf(QStringLiteral("0090/90")), text.indexOf(QStringLiteral("0061/61")));
    EXPECT_GT(text.indexOf(QStringLiteral("0092/92")), text.indexOf(QStringLiteral("0090/90")));
    EXPECT_LT(text.indexOf(QStringLiteral("0091/91")), 0);
}

INSTANTIATE_ON_BOTH_BACKENDS(ClassifHostTest);
INSTANTIATE_ON_BOTH_BACKENDS(ClassifHostShiftTest);

}  // namespace
