// The final-classification station on a demo plant with a long history: its start-up (create
// and show, every start-up query, the reader on a pseudo-terminal), one badge lookup from a
// reader packet to the record in edit, and the save from a reader packet to the station ready
// for the next badge. All at 100,000 and at 1,000,000 past slaughter records, so growth with
// the history shows. No window: a recording screen stands in.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <tuple>
#include <vector>

#include "BenchPlant.h"
#include "RecordingView.h"
#include "SaveFigures.h"
#include "TestPlant.h"
#include "db/Query.h"
#include "devices/PortNames.h"
#include "session/Band.h"
#include "session/GlobalLibrary.h"
#include "station/FinalClassificationStation.h"
#include "station/StationDropDowns.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/pty/PseudoTerminal.h"

namespace {

void BM_StationStartUp(benchmark::State& state) {
    TGlobal_Library* data = plantFor(state, QStringLiteral("zelta_station"));
    if (!data)
        return;
    for (auto _ : state) {
        RecordingView view;
        FinalClassificationStation station(data->DBXConnection, view);
        station.create();
        station.startUp();
        if (!view.messages.empty())
            state.SkipWithError(view.lastMessage().toStdString().c_str());
        station.close();
    }
}

void BM_BadgeLookup(benchmark::State& state) {
    TGlobal_Library* data = plantFor(state, QStringLiteral("zelta_station"));
    if (!data)
        return;
    RecordingView view;
    // The lookup alone: the saves it asks for are not run.
    struct NoSave final : SaveRequest {
        void requestSave() override {}
    } noSave;
    FinalClassificationStation station(data->DBXConnection, view, nullptr, &noSave);
    station.create();
    station.startUp();
    const QString packet = QStringLiteral("0150") +
                           station.parts().context.dataAbate.toString(QStringLiteral("ddMMyyyy")) +
                           station::Band(station::Band::A).text();
    for (auto _ : state) {
        view.focusedControl = StationControl::BadgeField;
        station.serialPacket(packet);
        if (!station.parts().carcass.carregado) {
            state.SkipWithError("badge 0150 not found");
            break;
        }
    }
    station.close();
}

// A large day keeps enough open, weighed carcasses for every save of the run: the demo weighs
// the first 60% of the day and has classified the first 30%, so 2,000 carcasses leave 600
// open with their own weighing, 1,200 halves.
constexpr int kSaveDayCarcasses = 2000;
constexpr int kSaves = 1200;

// Today's open sequences whose own weighing is there, in slaughter order: the demo keys a
// day's weighing like its record.
std::vector<int> openWeighedSequences(db::Database& c, const QDate& day) {
    db::Query q(c);
    q.prepare(QStringLiteral(
        "SELECT R.SEQUENCIA_ABATE FROM ZELTA_PEC.REGISTRO_ABATE R "
        "WHERE R.DATA_ABATE >= :dia AND R.DATA_ABATE < :seguinte "
        "AND COALESCE(R.CLASSIFICADO, 0) = 0 AND COALESCE(R.CLASSIFICADO_BANDA_B, 0) = 0 "
        "AND EXISTS (SELECT 1 FROM ZELTA_PEC.CARCACA_PESAGEM C "
        "WHERE C.ID_CARCACA_PESAGEM = R.ID_REGISTRO_ABATE) ORDER BY R.SEQUENCIA_ABATE"));
    q.bind(QStringLiteral("dia"), day).bind(QStringLiteral("seguinte"), day.addDays(1));
    q.exec();
    std::vector<int> out;
    while (q.next())
        out.push_back(q.value(0).toInt());
    return out;
}

// The real save, half A then half B of each open carcass, as the line reads them in
// automatic mode: badge to stored classification, weighing linked and updated, committed,
// field cleared. Labels are left out: the company prints them at the traceability point.
void BM_BadgeSave(benchmark::State& state) {
    TGlobal_Library* data = plantFor(state, QStringLiteral("zelta_station"), kSaveDayCarcasses);
    if (!data)
        return;
    db::Database& c = data->DBXConnection;
    c.exec(
        QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET LOCAL_IMP_ETQ_RASTREABILIDADE = 1, "
                       "MODO_CLASSIFICACAO_FINAL = 0"));
    // Every half goes to the address the station offers first, with the demo's address checks
    // and chamber destination check on: room enough there for the whole run.
    c.exec(QStringLiteral("UPDATE ZELTA_MAT.CAMARA SET CAPACIDADE = 100000"));
    c.exec(
        QStringLiteral("UPDATE ZELTA_MAT.ENDERECO_ALMOXARIFADO SET NUMERO_POSICOES = 100000 "
                       "WHERE TIPO_ENDERECO = 'C'"));
    // Every market destination on one grade: the destination check reads all it reads, and
    // never stops a save to ask the operator about a downgrade.
    c.exec(QStringLiteral("UPDATE ZELTA_PEC.DESTINO_ABATE SET PRIORIDADE = 1"));
    RecordingView view;
    FinalClassificationStation station(c, view);
    station.create();
    station.startUp();
    if (!view.messages.empty()) {
        state.SkipWithError(view.lastMessage().toStdString().c_str());
        return;
    }
    const std::vector<int> open = openWeighedSequences(c, station.parts().context.dataAbate.date());
    if (open.size() * 2 < static_cast<size_t>(state.max_iterations)) {
        state.SkipWithError("not enough open weighed carcasses left in the plant");
        return;
    }
    const QString date = station.parts().context.dataAbate.toString(QStringLiteral("ddMMyyyy"));
    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(state.max_iterations));
    quint64 statements = 0;
    double cpu = 0;
    size_t next = 0;
    for (auto _ : state) {
        const int sequence = open[next / 2];
        const QString packet =
            QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0')) + date +
            station::Band(next % 2 == 0 ? station::Band::A : station::Band::B).text();
        ++next;
        view.focusedControl = StationControl::BadgeField;
        // The address drop-down open, as the operator leaves it after choosing the rail: the
        // chamber destination check runs in every save.
        view.setVisible(StationControl::AddressList, true);
        const quint64 before = c.statementCount();
        const double cpuBefore = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        station.serialPacket(packet);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        cpu += processCpuSeconds() - cpuBefore;
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
        statements += c.statementCount() - before;
        if (!view.messages.empty() || !view.questions.isEmpty()) {
            QStringList shown = view.questions;
            for (const ShownMessage& m : view.messages)
                shown << m.text;
            state.SkipWithError((packet + QStringLiteral(": ") + shown.join(QStringLiteral(" / ")))
                                    .toStdString()
                                    .c_str());
            break;
        }
        // The weighing link took the carcass's own weighing, so no save ran a shorter path.
        if (station.parts()
                .carcass.registro.value(QStringLiteral("ID_CARCACA_PESAGEM"))
                .toLongLong() != station.parts()
                                     .carcass.registro.value(QStringLiteral("ID_REGISTRO_ABATE"))
                                     .toLongLong()) {
            state.SkipWithError(
                (packet + QStringLiteral(": weighing not linked")).toStdString().c_str());
            break;
        }
    }
    station.close();
    if (seconds.empty())
        return;
    reportSave(state, seconds);
    state.counters["cpu_ms"] = 1000 * cpu / static_cast<double>(seconds.size());
    state.counters["statements"] =
        static_cast<double>(statements) / static_cast<double>(seconds.size());
    state.counters["saves"] = static_cast<double>(seconds.size());
}

// What the saved rows cost the database alone: the rows one save writes (the weighing, the
// record's half, the audit line and, for one half in four, about the share the saves write, an
// anomaly row), by plain bound statements in one transaction, on the same plant and the same
// records the saves just wrote, so the same tables, indexes and files take them. The save's
// reads, checks and row locks are what lies between this and the save.
void BM_SaveFloor(benchmark::State& state) {
    TGlobal_Library* data = plantFor(state, QStringLiteral("zelta_station"), kSaveDayCarcasses);
    if (!data)
        return;
    db::Database& c = data->DBXConnection;
    struct Row {
        QVariant id, especie, tipificacao, qualidade, tipificacaoCarcaca, idade, endereco,
            enderecoB, nomenclatura, tipificacaoB, qualidadeB, usuarioB;
    };
    std::vector<Row> rows;
    {
        db::Query q(c);
        q.prepare(QStringLiteral(
            "SELECT R.ID_REGISTRO_ABATE, C.ID_ESPECIE_GADO, R.ID_TIPIFICACAO, R.ID_QUALIDADE, "
            "R.ID_TIPIFICACAO_CARCACA, R.ID_IDADE, R.ID_ENDERECO_ALMOXARIFADO, "
            "R.ID_ENDERECO_ALMOXARIFADO_B, R.ID_NOMENCLATURA_ABATE, R.ID_TIPIFICACAO_B, "
            "R.ID_QUALIDADE_B, R.USUARIO_CLASS_BANDA_B "
            "FROM ZELTA_PEC.REGISTRO_ABATE R "
            "JOIN ZELTA_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
            "WHERE R.DATA_ABATE = (SELECT MAX(DATA_ABATE) FROM ZELTA_PEC.REGISTRO_ABATE) "
            "AND R.CLASSIFICADO_BANDA_B = 1 ORDER BY R.SEQUENCIA_ABATE DESC"));
        q.exec();
        while (q.next())
            rows.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5),
                            q.value(6), q.value(7), q.value(8), q.value(9), q.value(10),
                            q.value(11)});
    }
    if (rows.size() * 2 < static_cast<size_t>(state.max_iterations)) {
        state.SkipWithError("run BM_BadgeSave first: the floor writes the rows it saved");
        return;
    }
    const QString audit =
        QStringLiteral(
            "INSERT INTO ZELTA.LOG_ZELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
            "VALUES (%1, %2, :form, :action, :log)")
            .arg(c.dialect().currentUser(), c.dialect().currentDateTime());
    const QString anomaly =
        QStringLiteral(
            "INSERT INTO ZELTA_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, "
            "ID_REGISTRO_ABATE, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO, "
            "PONTO_CONTROLE, BANDA) VALUES (%1, :id, 'D', 'IDADE', 'CAL', :banda)")
            .arg(c.dialect().nextValue(QStringLiteral("ZELTA_PEC.SQ_HISTORICO_ANOMALIA")));
    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(state.max_iterations));
    size_t next = 0;
    for (auto _ : state) {
        const Row& r = rows[next / 2];
        const bool halfA = next % 2 == 0;
        const auto start = std::chrono::steady_clock::now();
        {
            db::Transaction t(c);
            c.exec(
                QStringLiteral("UPDATE ZELTA_PEC.CARCACA_PESAGEM SET ID_ESPECIE_GADO = :especie, "
                               "ID_TIPIFICACAO_CARCACA = :tc, ID_QUALIDADE_CARCACA = :qualidade, "
                               "ID_IDADE = :idade, ID_ENDERECO_ALMOXARIFADO = :endereco "
                               "WHERE ID_CARCACA_PESAGEM = :id"),
                {{QStringLiteral("especie"), r.especie},
                 {QStringLiteral("tc"), r.tipificacaoCarcaca},
                 {QStringLiteral("qualidade"), r.qualidade},
                 {QStringLiteral("idade"), r.idade},
                 {QStringLiteral("endereco"), r.endereco},
                 {QStringLiteral("id"), r.id}});
            if (halfA)
                c.exec(QStringLiteral(
                           "UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_TIPIFICACAO = :t, "
                           "ID_QUALIDADE = :q, ID_TIPIFICACAO_CARCACA = :tc, ID_IDADE = :idade, "
                           "CLASSIFICADO = 1, CLASSIFICADO_DIF = 0, ULTIMA_BANDA_CLASSIFICADA = "
                           "'A', ID_ENDERECO_ALMOXARIFADO = :endereco, ID_CARCACA_PESAGEM = :id, "
                           "ID_NOMENCLATURA_ABATE = :n, ULTIMO_PONTO_ATUALIZADO = 'FIN' "
                           "WHERE ID_REGISTRO_ABATE = :id"),
                       {{QStringLiteral("t"), r.tipificacao},
                        {QStringLiteral("q"), r.qualidade},
                        {QStringLiteral("tc"), r.tipificacaoCarcaca},
                        {QStringLiteral("idade"), r.idade},
                        {QStringLiteral("endereco"), r.endereco},
                        {QStringLiteral("n"), r.nomenclatura},
                        {QStringLiteral("id"), r.id}});
            else
                c.exec(QStringLiteral(
                           "UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_TIPIFICACAO_B = :t, "
                           "ID_QUALIDADE_B = :q, CLASSIFICADO_BANDA_B = 1, "
                           "USUARIO_CLASS_BANDA_B = :u, DATA_CLASS_BANDA_B = %1, "
                           "ULTIMA_BANDA_CLASSIFICADA = 'B', ID_ENDERECO_ALMOXARIFADO_B = :e "
                           "WHERE ID_REGISTRO_ABATE = :id")
                           .arg(c.dialect().currentDateTime()),
                       {{QStringLiteral("t"), r.tipificacaoB},
                        {QStringLiteral("q"), r.qualidadeB},
                        {QStringLiteral("u"), r.usuarioB},
                        {QStringLiteral("e"), r.enderecoB},
                        {QStringLiteral("id"), r.id}});
            c.exec(audit, {{QStringLiteral("form"), QStringLiteral("F_ClassificacaoFinal")},
                           {QStringLiteral("action"), QStringLiteral("UPDATE")},
                           {QStringLiteral("log"),
                            QStringLiteral("ID_REGISTRO_ABATE:%1").arg(r.id.toLongLong())}});
            if (next % 4 == 0)
                c.exec(anomaly, {{QStringLiteral("id"), r.id},
                                 {QStringLiteral("banda"),
                                  halfA ? QStringLiteral("A") : QStringLiteral("B")}});
            t.commit();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
        ++next;
    }
    reportFloor(state, seconds);
}

// F11 and the save's capacity refusal: the day's address list read again, shown on its first
// row, and that row's chamber totals. On the saves' plant, whose day fills the chambers.
void BM_AddressListReload(benchmark::State& state) {
    TGlobal_Library* data = plantFor(state, QStringLiteral("zelta_station"), kSaveDayCarcasses);
    if (!data)
        return;
    db::Database& c = data->DBXConnection;
    RecordingView view;
    FinalClassificationStation station(c, view);
    station.create();
    station.startUp();
    StationDropDowns& dropDowns = station.parts().dropDowns;
    quint64 statements = 0;
    for (auto _ : state) {
        const quint64 before = c.statementCount();
        dropDowns.reloadAddresses();
        statements += c.statementCount() - before;
        if (!dropDowns.addressing().totals().open) {
            state.SkipWithError("the address list has no chamber to show");
            break;
        }
    }
    station.close();
    state.counters["statements"] = static_cast<double>(statements) /
                                   static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

BENCHMARK(BM_StationStartUp)
    ->ArgNames({"postgres", "days"})
    ->ArgsProduct({{0, 1}, {500, 5000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BadgeLookup)
    ->ArgNames({"postgres", "days"})
    ->ArgsProduct({{0, 1}, {500, 5000}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_AddressListReload)
    ->ArgNames({"postgres", "days"})
    ->ArgsProduct({{0, 1}, {500, 5000}})
    ->Unit(benchmark::kMillisecond);

// One run of all the saves: a repetition would find the day's carcasses already classified.
BENCHMARK(BM_BadgeSave)
    ->ArgNames({"postgres", "days"})
    ->ArgsProduct({{0, 1}, {500, 5000}})
    ->Iterations(kSaves)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Registered after the save: it runs on the records the save wrote and divides by its figures.
BENCHMARK(BM_SaveFloor)
    ->ArgNames({"postgres", "days"})
    ->ArgsProduct({{0, 1}, {500, 5000}})
    ->Iterations(kSaves)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
