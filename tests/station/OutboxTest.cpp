// The traceability outbox on both backends against the service simulator on 127.0.0.1: what a
// save leaves to send (and what a rolled-back or unconfigured one leaves: nothing), a long
// outage followed by the service's return, a sender that dies after the commit, a classification
// reversed before its turn, and a stop while the service stalls.
#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "PlantBuilder.h"
#include "ScopedEnv.h"
#include "SessionPlantTest.h"
#include "db/Query.h"
#include "session/InstallationSettings.h"
#include "station/OutboxQueries.h"
#include "station/OutboxSender.h"
#include "station/OutboxTraceabilityReport.h"
#include "station/StationContext.h"
#include "station/TraceabilityQueries.h"
#include "tests/trace_http/LocalPorts.h"
#include "tools/trace-sim/TraceServiceSimulator.h"
#include "trace/LogIntegracao.h"

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;
using station::Band;
using station::OutboxEntry;

const std::string kClassificacao = "/Ecotrace/EnviaClassificacaoAbate";
const std::string kResgate = "/Ecotrace/AtualizaPesoResgate";
const std::string kLogin = "/Ecotrace/Autenticacao";
const QString kEstacao = QStringLiteral("CLASSIF-01");

// Short pauses so a test sees several rounds; the rule (doubling up to a cap) is the one a
// station uses with its one second and one minute.
const station::OutboxPacing kFast{20ms, 200ms};

tracesim::SimulatorConfig servico() {
    tracesim::SimulatorConfig config;
    const tracesim::Answer recebido{200, R"({"msg":"Registro recebido","success":true})"};
    config.resources = {
        {kClassificacao, "POST", tracesim::TokenCheck::AccessToken, recebido},
        {kResgate, "POST", tracesim::TokenCheck::AccessToken, recebido},
    };
    return config;
}

// Polls until done() holds or the loose limit passes; the result is done()'s last answer.
template <typename Done>
bool eventually(Done done, std::chrono::seconds limit = 120s) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > std::chrono::milliseconds(limit).count())
            return done();
        QThread::msleep(20);
    }
    return true;
}

class OutboxTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sim = std::make_unique<tracesim::TraceServiceSimulator>(servico());
        b = std::make_unique<PlantBuilder>(plant().owner());
        b->company(PlantBuilder::kCompany,
                   {{QStringLiteral("CGC"), QStringLiteral("12.345.678/0001-90")}});
        boi = b->species(QStringLiteral("BOI CASTRADO"));
        const int fazenda = b->ruralProperty(
            {{QStringLiteral("CNPJ_PROPRIEDADE"), QStringLiteral("11.222.333/0001-44")}});
        const int dono = b->supplier({{QStringLiteral("CPF_CNPJ"), QStringLiteral("1")}});
        lote = b->lot({{QStringLiteral("ID_PROPRIEDADE_RURAL"), fazenda},
                       {QStringLiteral("ID_ENTIDADE_PROPRIETARIO"), dono},
                       {QStringLiteral("SEQUENCIA"), 7}});
        b->pen(lote, 250);
        const tracesim::ApiUser& user = servico().traceabilityUser;
        b->row(QStringLiteral("ZELTA_MAT.INTEGRACAO_API"),
               {{QStringLiteral("ID_INTEGRACAO_API"), 1},
                {QStringLiteral("NOME"), QStringLiteral("ECOTRACE")},
                {QStringLiteral("USUARIO"), QString::fromStdString(user.email)},
                {QStringLiteral("SENHA"), QString::fromStdString(user.password)},
                {QStringLiteral("URL"), up()}});
        resource(10, "EnviaClassificacaoAbate", kClassificacao);
        resource(11, "AtualizaPesoResgate", kResgate);

        ctx = std::make_unique<StationContext>(c());
        ctx->empresa = PlantBuilder::kCompany;
        ctx->estacao = kEstacao;
    }
    void TearDown() override {
        report.reset();
        sim.reset();
        SessionPlantTest::TearDown();
    }

    void resource(int id, const char* nome, const std::string& path) {
        b->row(QStringLiteral("ZELTA_MAT.INTEGRACAO_RECURSO"),
               {{QStringLiteral("ID_INTEGRACAO_RECURSO"), id},
                {QStringLiteral("ID_INTEGRACAO_API"), 1},
                {QStringLiteral("NOME_RECURSO"), QString::fromUtf8(nome)},
                {QStringLiteral("STORED_PROCEDURE"), QString::fromStdString(path)}});
    }
    QString up() const { return QString::fromStdString(sim->baseUrl()); }
    // The credentials are read for every attempt: the service moves at once.
    void serviceAt(const QString& url) {
        plant().owner().exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :url"),
                             {{QStringLiteral("url"), url}});
    }
    static QString local(quint16 port) { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

    int carcass(int sequence) {
        return b->carcass(sequence, {{QStringLiteral("ID_LOTE_ABATE"), lote},
                                     {QStringLiteral("ID_ESPECIE"), boi},
                                     {QStringLiteral("SEXO"), QStringLiteral("M")},
                                     {QStringLiteral("CLASSIFICADO"), 1}});
    }

    station::OutboxTraceabilityReport& reportTo(station::OutboxSender& sender) {
        report = std::make_unique<station::OutboxTraceabilityReport>(*ctx, integration, sender);
        return *report;
    }

    // What the station's save does around the report: a write of the classification, the
    // entries in the same transaction, then the commit (or not) and the wake-up.
    void save(station::TraceabilityReport& to, int registro, Band half, bool dif = false,
              bool commit = true) {
        const station::SavedClassification saved{lote, registro, half, dif};
        {
            db::Transaction t(c());
            c().exec(QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET "
                                    "ULTIMA_BANDA_CLASSIFICADA = :b WHERE ID_REGISTRO_ABATE = :r"),
                     {{QStringLiteral("b"), half.text()}, {QStringLiteral("r"), registro}});
            to.inTransaction(c(), saved);
            if (!commit)
                return;
            t.commit();
        }
        to.afterCommit(saved);
    }

    int waiting() { return station::outboxCount(plant().owner(), kEstacao); }

    // The classification requests the service received, as (sequence, band) in arrival order.
    std::vector<std::pair<int, int>> classificationsReceived(
        const std::string& path = kClassificacao) const {
        std::vector<std::pair<int, int>> out;
        for (const tracesim::ReceivedRequest& r : sim->requests()) {
            if (r.path != path || r.status != 200)
                continue;
            Json body = Json::parse(r.body);
            if (body.is_array())
                body = body.at(0);
            out.emplace_back(body.at("in_nr_sequencial").get<int>(),
                             body.at("in_nr_banda").get<int>());
        }
        return out;
    }

    // Integration log entries by situation.
    int logged(const char* situacao) {
        return db::scalar(plant().owner(),
                          QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG "
                                         "WHERE SITUACAO = :s"),
                          {{QStringLiteral("s"), QString::fromUtf8(situacao)}})
            .toInt();
    }

    std::unique_ptr<tracesim::TraceServiceSimulator> sim;
    std::unique_ptr<PlantBuilder> b;
    std::unique_ptr<StationContext> ctx;
    station::TraceabilityIntegration integration;
    std::unique_ptr<station::OutboxTraceabilityReport> report;
    int boi = 0;
    int lote = 0;
};

TEST_P(OutboxTest, ASaveLeavesOneEntryPerRequestTheDirectSendWouldMake) {
    struct Case {
        Band half;
        bool dif;
        int modo;  // MODO_CLASSIFICACAO_FINAL
        QList<QPair<OutboxEntry::Kind, int>> expected;
    };
    using K = OutboxEntry::Kind;
    const Case cases[] = {
        {Band::A, false, 0, {{K::Classification, 1}}},
        {Band::B, false, 2, {{K::Classification, 1}, {K::Classification, 2}}},
        {Band::Both, false, 0, {{K::Classification, 1}, {K::Classification, 2}}},
        {Band::A, true, 2, {{K::Classification, 1}, {K::RescueWeight, 1}}},
        {Band::B,
         true,
         2,
         {{K::Classification, 1},
          {K::Classification, 2},
          {K::RescueWeight, 1},
          {K::RescueWeight, 2}}},
        {Band::Both, true, 1, {{K::Classification, 1}, {K::Classification, 2}}},
    };
    station::OutboxSender idle(c(), kEstacao);  // never started: the entries stay
    int sequence = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 dif=%2 modo=%3")
                         .arg(k.half.text())
                         .arg(k.dif)
                         .arg(k.modo)
                         .toStdString());
        ctx->parametros.modoClassificacaoFinal = k.modo;
        const int id = carcass(++sequence);
        save(reportTo(idle), id, k.half, k.dif);
        QList<QPair<OutboxEntry::Kind, int>> stored;
        for (const OutboxEntry& e : station::outboxEntries(plant().owner(), kEstacao, 100)) {
            if (e.registro.toInt() != id)
                continue;
            stored.append({e.kind, e.banda});
            EXPECT_EQ(e.lote.toInt(), lote);
            EXPECT_EQ(e.empresa, PlantBuilder::kCompany);
            EXPECT_EQ(e.terminalDif, k.dif);
            EXPECT_EQ(e.rounds, 0);
            EXPECT_FALSE(e.nextTry.isValid());
        }
        EXPECT_EQ(stored, k.expected);
    }
}

TEST_P(OutboxTest, NothingIsKeptWhenTheSaveRollsBackOrThePlantHasNoService) {
    station::OutboxSender idle(c(), kEstacao);
    save(reportTo(idle), carcass(1), Band::Both, false, /*commit=*/false);
    EXPECT_EQ(waiting(), 0);

    plant().owner().exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_API"));
    station::TraceabilityIntegration none;
    station::OutboxTraceabilityReport withoutService(*ctx, none, idle);
    save(withoutService, carcass(2), Band::Both);
    EXPECT_EQ(waiting(), 0);
}

TEST_P(OutboxTest, AfterALongOutageEverySaveIsDeliveredOnceInItsCarcassOrder) {
    RefusingPort down;
    serviceAt(local(down.port()));
    station::OutboxSender sender(c(), kEstacao, kFast);
    sender.start();
    station::OutboxTraceabilityReport& to = reportTo(sender);

    // 100 carcasses, half A of each and then half B of each: 200 saves, 300 requests owed
    // (band 1; then band 1 again and band 2). The halves A have failed a few rounds, and wait
    // longer pauses, by the time the halves B are saved: were a carcass's entries not held
    // behind its first, its later ones would go first when the service comes back.
    constexpr int kCarcasses = 100;
    std::vector<int> ids;
    for (int seq = 1; seq <= kCarcasses; ++seq)
        ids.push_back(carcass(seq));
    for (const int id : ids)
        save(to, id, Band::A);
    ASSERT_TRUE(eventually([&] { return sender.failedRounds() >= 3 * kCarcasses; }));
    for (const int id : ids)
        save(to, id, Band::B);
    EXPECT_EQ(waiting(), 300);
    const int beforeB = sender.failedRounds();
    ASSERT_TRUE(eventually([&] { return sender.failedRounds() >= beforeB + kCarcasses; }));

    serviceAt(up());
    ASSERT_TRUE(eventually([&] { return waiting() == 0; }));
    sender.stop();

    EXPECT_EQ(sender.pending(), 0);
    EXPECT_EQ(sender.delivered(), 300);
    EXPECT_EQ(sender.dropped(), 0);
    QMap<int, QList<int>> bandsBySequence;
    for (const auto& [sequence, band] : classificationsReceived())
        bandsBySequence[sequence].append(band);
    ASSERT_EQ(bandsBySequence.size(), kCarcasses);
    for (auto it = bandsBySequence.cbegin(); it != bandsBySequence.cend(); ++it)
        EXPECT_EQ(it.value(), (QList<int>{1, 1, 2})) << "sequence " << it.key();

    // Each failed round is three logged attempts; each delivery one. The one round under way
    // when the service came back may have failed one or two attempts before it was delivered.
    const int failedAttempts = logged(trace::kSituacaoFalha);
    EXPECT_GE(failedAttempts, 3 * sender.failedRounds());
    EXPECT_LE(failedAttempts, 3 * sender.failedRounds() + 2);
    EXPECT_EQ(logged(trace::kSituacaoExecutada), 300);
}

TEST_P(OutboxTest, EntriesOfASenderThatDiedAfterTheCommitGoWithTheNextOne) {
    RefusingPort down;
    serviceAt(local(down.port()));
    const int a = carcass(1);
    const int ab = carcass(2);
    {
        station::OutboxSender dying(c(), kEstacao, kFast);
        dying.start();
        station::OutboxTraceabilityReport& to = reportTo(dying);
        save(to, a, Band::A);
        save(to, ab, Band::Both);
        report.reset();
    }
    EXPECT_EQ(waiting(), 3);

    serviceAt(up());
    std::mutex m;
    QList<int> counts;
    station::OutboxSender next(c(), kEstacao, kFast);
    next.setPendingChanged([&](int n) {
        std::lock_guard lock(m);
        counts.append(n);
    });
    next.start();
    ASSERT_TRUE(eventually([&] { return waiting() == 0; }));
    next.stop();

    const std::vector<std::pair<int, int>> expected{{1, 1}, {2, 1}, {2, 2}};
    EXPECT_EQ(classificationsReceived(), expected);
    std::lock_guard lock(m);
    EXPECT_EQ(counts, (QList<int>{3, 2, 1, 0}));
}

TEST_P(OutboxTest, AStationKilledRightAfterItsCommitStillDelivers) {
    RefusingPort down;
    serviceAt(local(down.port()));
    const int id = carcass(1);
    QProcess station;
    station.start(QStringLiteral(OUTBOX_CHILD_PATH),
                  {QString::number(lote), QString::number(id), kEstacao});
    ASSERT_TRUE(station.waitForStarted(10000));
    station.write(plant().connectionText().toUtf8());
    station.closeWriteChannel();
    ASSERT_TRUE(
        eventually([&] { return station.canReadLine() || station.waitForReadyRead(100); }, 60s))
        << station.readAllStandardError().toStdString();
    EXPECT_EQ(station.readLine().trimmed(), QByteArray("gravado"));
    station.kill();  // SIGKILL: no destructor, no stop, whatever the sender was doing
    ASSERT_TRUE(station.waitForFinished(10000));
    EXPECT_EQ(station.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(waiting(), 2);

    serviceAt(up());
    station::OutboxSender next(c(), kEstacao, kFast);
    next.start();
    ASSERT_TRUE(eventually([&] { return waiting() == 0; }));
    next.stop();
    const std::vector<std::pair<int, int>> expected{{1, 1}, {1, 2}};
    EXPECT_EQ(classificationsReceived(), expected);
}

TEST_P(OutboxTest, AClassificationReversedBeforeItsTurnIsDroppedUnsent) {
    ctx->parametros.modoClassificacaoFinal = 2;
    const int reversed = carcass(1);
    const int kept = carcass(2);
    {
        station::OutboxSender idle(c(), kEstacao);
        station::OutboxTraceabilityReport& to = reportTo(idle);
        save(to, reversed, Band::A, /*dif=*/true);  // classification and rescue weight
        save(to, kept, Band::A);
        report.reset();
    }
    {
        db::Transaction t(c());
        c().callProcedure(
            QStringLiteral("ZELTA_PEC.PKG_REGISTRO_ABATE.ESTORNAR_CLASSIFICACAO_FINAL"),
            {{QStringLiteral("p_id_registro_abate"), reversed},
             {QStringLiteral("p_banda"), QStringLiteral("A")}});
        t.commit();
    }

    station::OutboxSender sender(c(), kEstacao, kFast);
    sender.start();
    ASSERT_TRUE(eventually([&] { return waiting() == 0; }));
    sender.stop();

    EXPECT_EQ(sender.dropped(), 2);
    EXPECT_EQ(sender.delivered(), 1);
    const std::vector<std::pair<int, int>> onlyKept{{2, 1}};
    EXPECT_EQ(classificationsReceived(), onlyKept);
    EXPECT_TRUE(classificationsReceived(kResgate).empty());
    EXPECT_EQ(logged(trace::kSituacaoExecutada), 1);
    EXPECT_EQ(logged(trace::kSituacaoFalha), 0);
}

TEST_P(OutboxTest, RescueWeightsFollowTheirClassificationsAtAFinalInspectionTerminal) {
    ctx->parametros.modoClassificacaoFinal = 2;
    const int id = carcass(5);
    b->weighing(id);
    station::OutboxSender sender(c(), kEstacao, kFast);
    sender.start();
    save(reportTo(sender), id, Band::B, /*dif=*/true);
    ASSERT_TRUE(eventually([&] { return waiting() == 0; }));
    sender.stop();

    std::vector<std::string> paths;
    for (const tracesim::ReceivedRequest& r : sim->requests())
        if (r.path != kLogin)
            paths.push_back(r.path);
    const std::vector<std::string> expected{kClassificacao, kClassificacao, kResgate, kResgate};
    EXPECT_EQ(paths, expected);
    const std::vector<std::pair<int, int>> rescue{{5, 1}, {5, 2}};
    EXPECT_EQ(classificationsReceived(kResgate), rescue);
}

TEST_P(OutboxTest, StopDuringAStallingServiceReturnsAndKeepsTheEntry) {
    // The service takes the connection but answers the login after the client stopped waiting.
    sim->service().setAnswer(kLogin, {200, R"({"token":"t"})", 1500ms});
    station::OutboxSender sender(c(), kEstacao, kFast);
    sender.start();
    save(reportTo(sender), carcass(1), Band::A);
    ASSERT_TRUE(eventually([&] { return !sim->requests().empty(); }, 30s));

    QElapsedTimer clock;
    clock.start();
    sender.stop();
    // Loose: the round in progress may finish its three attempts of about a second each.
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_FALSE(sender.running());
    EXPECT_EQ(waiting(), 1);
    EXPECT_EQ(sender.delivered(), 0);
}

INSTANTIATE_ON_BOTH_BACKENDS(OutboxTest);

TEST(OutboxPacing, PausesDoubleFromTheFirstUpToTheCap) {
    const station::OutboxPacing pacing;  // the station's: one second to one minute
    const std::pair<int, long> cases[] = {{1, 1000},  {2, 2000},  {3, 4000},   {6, 32000},
                                          {7, 60000}, {8, 60000}, {500, 60000}};
    for (const auto& [rounds, ms] : cases)
        EXPECT_EQ(pacing.pauseAfter(rounds).count(), ms) << rounds << " rounds";
}

TEST(OutboxSetting, IsOffUnlessTheInstallationSwitchesItOn) {
    const std::pair<const char*, bool> cases[] = {{nullptr, false}, {"0", false},   {"1", true},
                                                  {"sim", true},    {"true", true}, {"", false}};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    int n = 0;
    for (const auto& [value, on] : cases) {
        // A file of its own per case: two files of one size written within one millisecond
        // look unchanged to the settings reader, which then answers from the first.
        const QString ini = folder.filePath(QStringLiteral("zelta%1.ini").arg(++n));
        ScopedEnv env("ZELTA_INI", ini);
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Banco]\nSenhaPapel=X\n");
        if (value)
            file.write(QByteArray("[Rastreabilidade]\nFilaDeEnvio=") + value + "\n");
        file.close();
        EXPECT_EQ(installationTraceOutbox(), on) << (value ? value : "(absent)");
    }
}

TEST(OutboxStatus, CountsInWords) {
    EXPECT_EQ(station::outboxStatusText(0), QStringLiteral("Rastreabilidade: em dia"));
    EXPECT_EQ(station::outboxStatusText(1), QStringLiteral("Rastreabilidade: 1 envio pendente"));
    EXPECT_EQ(station::outboxStatusText(12),
              QStringLiteral("Rastreabilidade: 12 envios pendentes"));
}

}  // namespace
