// trace-ops, the further operations for plant IT: the rows of a JSON file sent through the
// plant's configured API by the real program, and what it refuses before sending anything.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "EcoTraceFixture.h"
#include "trace/FurtherOperation.h"
#include "trace/TraceError.h"

namespace tracetest {
namespace {

// Runs the trace-ops program as a child process against a simulated plant and judges it from
// outside: by its exit code, its printed text, the requests the simulator received and the entries
// left in the integration log. A test writes its row file with file(), passes the arguments to
// run(), and then compares what arrived with what the rows held. The accepted and refused runs are
// repeated on both database backends. The last test needs neither process nor plant and calls the
// JSON row reader directly.
class FurtherOperationTest : public EcoTraceTest {
  protected:
    // Opening with WriteOnly truncates, so a second call with the same name replaces the file. The
    // QFile closes on return, which flushes the content before a child process reads it. The open
    // is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    QString file(const QString& name, const QByteArray& content) {
        const QString path = folder.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // Runs trace-ops with the plant's connection file and arguments; exit code and output.
    std::pair<int, QString> run(const QStringList& arguments) {
        const QString connection =
            file(QStringLiteral("plant.txt"), plant().connectionText(QStringLiteral("1")).toUtf8());
        QProcess p;
        // The arguments go as a list with no shell between, so a value with a space, such as
        // "Correção 16", reaches the program as one argument.
        p.start(QStringLiteral(TRACE_OPS_PATH),
                QStringList{QStringLiteral("--connection-file"), connection} + arguments);
        // The exit code and the output are complete only once the process has ended, so the wait
        // of up to 60 seconds must come before both are read.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(),
                QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    }

    QTemporaryDir folder;
};

TEST_P(FurtherOperationTest, TheToolSendsTheRowsOfItsFileThroughTheConfiguredApi) {
    // The two rows differ in sequence, carcass and weight, so the body of a request shows which
    // row was sent.
    const QString pesos = file(
        QStringLiteral("pesos.json"),
        R"([{"DATA_ABATE":"2026-03-02","SEQUENCIA":15,"CARCACA":1,"PESO":120.5,"ID_LOTE_ECOTRACE":"1001"},
            {"DATA_ABATE":"2026-03-02","SEQUENCIA":16,"CARCACA":2,"PESO":118.5,"ID_LOTE_ECOTRACE":"1001"}])");
    // A weight cancel sends the last row; a weight update the row asked for.
    auto [code, output] =
        run({QStringLiteral("--operation"), QStringLiteral("CancelaPeso"), QStringLiteral("--rows"),
             pesos, QStringLiteral("--identificador"), QStringLiteral("Correção 16")});
    EXPECT_EQ(code, 0) << output.toStdString();
    EXPECT_TRUE(output.startsWith(QStringLiteral("Enviado"))) << output.toStdString();
    std::vector<tracesim::ReceivedRequest> enviados = pedidos(kCancelaPeso);
    ASSERT_EQ(enviados.size(), 1u);
    // Row 1 was sent: SEQUENCIA 16 becomes in_nr_sequencial and CARCACA 2 becomes in_nr_banda. A
    // cancel carries the lot but no weight.
    EXPECT_EQ(
        enviados[0].body,
        R"({"in_dt_abate":"2026-03-02","in_nr_sequencial":16,"in_nr_banda":2,"in_nr_lote_abate":"1001"})");
    std::tie(code, output) =
        run({QStringLiteral("--operation"), QStringLiteral("AtualizaPeso"),
             QStringLiteral("--rows"), pesos, QStringLiteral("--row"), QStringLiteral("0")});
    EXPECT_EQ(code, 0) << output.toStdString();
    enviados = pedidos(kAtualizaPeso);
    ASSERT_EQ(enviados.size(), 1u);
    // With --row 0 the first row goes out, since rows count from zero. The number 120.5 is sent as
    // the text "120.50", with two decimals, and the lot is left out.
    EXPECT_EQ(
        enviados[0].body,
        R"({"in_dt_abate":"2026-03-02","in_nr_sequencial":15,"in_nr_banda":1,"in_peso":"120.50"})");
    const std::vector<Entrada> entradas = log();
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_EQ(entradas[0].identificador, QStringLiteral("Correção 16"));
    // The second run gave no --identificador, so its entry takes the name of the operation.
    EXPECT_EQ(entradas[1].identificador, QStringLiteral("AtualizaPeso"));
    // The secret of the API is the database's: it is never printed.
    EXPECT_FALSE(output.contains(q(config().traceabilityUser.password)));
}

TEST_P(FurtherOperationTest, WhatCannotBeSentIsRefusedBeforeAnyRequest) {
    const QString pesos = file(QStringLiteral("pesos.json"), R"([{"SEQUENCIA":15}])");
    // The message is looked for inside the output, so a case may give just its start, as the
    // missing file does. The unknown operation is given no --rows and still has to be reported as
    // an unknown operation.
    const struct {
        const char* name;
        QStringList arguments;
        QString message;
    } cases[] = {
        {"unknown operation",
         {QStringLiteral("--operation"), QStringLiteral("ApagaTudo")},
         QStringLiteral("Operação desconhecida: ApagaTudo.")},
        {"row out of range",
         {QStringLiteral("--operation"), QStringLiteral("AtualizaPeso"), QStringLiteral("--rows"),
          pesos, QStringLiteral("--row"), QStringLiteral("3")},
         QStringLiteral("Linha 3 inexistente: o arquivo tem 1 linha(s).")},
        {"rows that are not an array of objects",
         {QStringLiteral("--operation"), QStringLiteral("CancelaPeso"), QStringLiteral("--rows"),
          file(QStringLiteral("ruim.json"), R"({"SEQUENCIA":15})")},
         QStringLiteral("As linhas devem ser um array JSON de objetos.")},
        {"a rows file that is missing",
         {QStringLiteral("--operation"), QStringLiteral("CancelaPeso"), QStringLiteral("--rows"),
          folder.filePath(QStringLiteral("nada.json"))},
         QStringLiteral("Não foi possível ler")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [code, output] = run(c.arguments);
        EXPECT_EQ(code, 2);
        EXPECT_TRUE(output.contains(c.message)) << output.toStdString();
    }
    // Checked once after the loop, this covers the four runs together: a request or log entry from
    // one of them would still be there.
    EXPECT_TRUE(sim_->requests().empty());
    EXPECT_TRUE(log().empty());
}

INSTANTIATE_ON_BOTH_BACKENDS(FurtherOperationTest);

// The rows as a query would give them: every member a column, in first appearance, dates as
// dates, a member a row lacks null.
TEST(RowsFromJson, ReadsRowsAsAQueryGivesThem) {
    const db::ResultRows rows = trace::rowsFromJson(
        R"([{"A":"2026-03-02","B":1},{"C":"2026-03-02T08:30:00","A":null,"B":2.5,"D":"texto"}])");
    // A and B come from the first row. The second row starts with C, but C and D are new and go
    // after them, whatever their place in that row.
    EXPECT_EQ(rows.columns, (QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                         QStringLiteral("C"), QStringLiteral("D")}));
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0][0], QVariant(QDate(2026, 3, 2)));
    EXPECT_EQ(rows.rows[0][1].toLongLong(), 1);
    // The first row has no C, and the second gives A as an explicit null; both read as null.
    EXPECT_TRUE(rows.rows[0][2].isNull());
    EXPECT_TRUE(rows.rows[1][0].isNull());
    EXPECT_DOUBLE_EQ(rows.rows[1][1].toDouble(), 2.5);
    EXPECT_EQ(rows.rows[1][2], QVariant(QDateTime(QDate(2026, 3, 2), QTime(8, 30))));
    EXPECT_EQ(rows.rows[1][3], QVariant(QStringLiteral("texto")));
    // In turn: empty text, an element that is not an object, an object in place of the array, a
    // member holding an array, and an array left unclosed.
    for (const char* bad : {"", "[1]", "{}", "[{\"A\":[1]}]", "[{\"A\":1}"})
        EXPECT_THROW(trace::rowsFromJson(bad), trace::TraceError) << bad;
}

}  // namespace
}  // namespace tracetest
