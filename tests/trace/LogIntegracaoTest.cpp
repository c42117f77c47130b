// The integration log: what each answer makes of the entry (situation, JSON column, message),
// entries read back from ZELTA_MAT.INTEGRACAO_LOG on both backends, a blank answer writing
// nothing and a refused write never reaching the caller.
#include <QDateTime>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

#include "SessionPlantTest.h"
#include "db/Query.h"
#include "db/ResultRows.h"
#include "trace/LogIntegracao.h"
#include "trace/MontaJSONErro.h"

namespace {

using namespace trace;

// Follows an answer from its raw text to a row of the log. The first tests build entries in memory
// with montaEntradaLog, using service answers and the local failure texts of MontaJSONErro, and
// check how situation, JSON and message are derived. The fixture tests then pass the same kinds of
// answer to GravaLogIntegracao on a session connection and read the table back through the owner's
// connection. The two situation texts here are shared by both halves.
const QString kExecutada = QString::fromUtf8(kSituacaoExecutada);
const QString kFalha = QString::fromUtf8(kSituacaoFalha);

// The two flags are independent: a refusal is a failure kept as JSON, a broken local failure is a
// failure without JSON, and an HTML page is neither.
struct AnswerCase {
    const char* name;
    QString answer;
    bool failed;
    bool keptAsJson;  // json_retorno holds the answer
    QString message;  // mensagem_retorno
};

// This is not JSON and reports no failure in a form the log recognises, so the entry counts as
// executed, with the page as its message and no JSON.
const QString kHtml = QStringLiteral("<html><body><h1>502 Bad Gateway</h1></body></html>");
// Valid JSON is not enough to be kept: the top level has to be an object. The "msg" inside the
// array is not picked out, and the whole text becomes the message.
const QString kArray = QStringLiteral(R"([{"msg":"lista","success":true}])");
// These answers have no "success" member; their "code" decides, with false for a grade given and
// true for a refusal. Their "message" member is not used for the log, which takes the whole
// answer.
const QString kIaGrade =
    QStringLiteral(R"({"code":false,"message":"","data":{"gradingId":3,"gradingName":"A"}})");
const QString kIaRefusal =
    QStringLiteral(R"({"code":true,"message":"Carcaça não encontrada","data":null})");
// A local failure written with its message pasted in unescaped, as entries from before the
// message was escaped have it: a quote leaves it unreadable as JSON, and still a failure.
const QString kBrokenLocal =
    QStringLiteral(R"({"msg":"Erro "interno" do servidor","success":false})");

// The table pairs answers with the entry expected of them. The message is the decoded "msg" where
// the answer is an object that has one, and otherwise the full answer. A "success" written as the
// text "false" counts as a failure just like the boolean.
const AnswerCase kAnswers[] = {
    {"accepted", QStringLiteral(R"({"msg":"Classificação recebida","success":true})"), false, true,
     QStringLiteral("Classificação recebida")},
    {"refused by the service", QStringLiteral(R"({"msg":"Lote não encontrado","success":false})"),
     true, true, QStringLiteral("Lote não encontrado")},
    {"refusal written as text", QStringLiteral(R"({"msg":"Sem JSON","success":"false"})"), true,
     true, QStringLiteral("Sem JSON")},
    {"local failure",
     MontaJSONErro(QStringLiteral("Autenticação falhou: Socket Error - Servidor não Localizado")),
     true, true, QStringLiteral("Autenticação falhou: Socket Error - Servidor não Localizado")},
    {"local failure that is not JSON", kBrokenLocal, true, false, kBrokenLocal},
    {"IA grade", kIaGrade, false, true, kIaGrade},
    {"IA refusal", kIaRefusal, true, true, kIaRefusal},
    {"HTML page", kHtml, false, false, kHtml},
    {"JSON array", kArray, false, false, kArray},
};

TEST(MontaEntradaLogTest, TheAnswerDecidesSituationJsonAndMessage) {
    const OrigemLog origem{12, QStringLiteral("0015A")};
    for (const AnswerCase& c : kAnswers) {
        SCOPED_TRACE(c.name);
        const EntradaLog e =
            montaEntradaLog(origem, QStringLiteral("{}"), c.answer, QDateTime::currentDateTime());
        EXPECT_EQ(e.situacao, c.failed ? kFalha : kExecutada);
        // A null jsonRetorno stands for an answer that is not kept as JSON; the text is compared
        // below only when there is one.
        EXPECT_EQ(e.jsonRetorno.isNull(), !c.keptAsJson);
        if (c.keptAsJson) {
            EXPECT_EQ(e.jsonRetorno.toString(), c.answer);
        }
        EXPECT_EQ(e.mensagemRetorno, c.message);
    }
}

// Whatever the message holds, the local failure text is JSON whose "msg" gives it back as it
// was: the log keeps the text as the entry's answer and the message as its message.
TEST(MontaJSONErroTest, AnyMessageGivesJsonThatReadsBackAsTheMessage) {
    // Quotes, backslashes, line breaks and control characters need escaping to stay valid JSON.
    // The message starting with a quote would, if pasted in raw, close the string and add its own
    // "success":true. QStringLiteral takes its length from the literal, so the text after the
    // embedded NUL is kept.
    const QString messages[] = {
        QStringLiteral("Socket Error - Servidor não Localizado"),
        QStringLiteral("Campo \"in_peso\" inválido"),
        QStringLiteral(R"(Arquivo C:\Work\Erro.wav)"),
        QStringLiteral("Não foi possível fechar a Escala de Abate!\rErro interno\n"),
        QStringLiteral("tab\tbell\acontrole\x01"),
        QStringLiteral("nulo\0no meio"),
        QStringLiteral("\",\"success\":true}"),
        QString(),
    };
    const OrigemLog origem{12, QStringLiteral("0015A")};
    for (const QString& message : messages) {
        SCOPED_TRACE(message.toStdString());
        const QString text = MontaJSONErro(message);
        // The last argument turns exceptions off: bad text gives a discarded value, which is not
        // an object, and the next line stops the test with the text shown.
        const nlohmann::json json = nlohmann::json::parse(text.toStdString(), nullptr, false);
        ASSERT_TRUE(json.is_object()) << text.toStdString();
        // Exactly two members means that nothing in the message became a member of its own.
        EXPECT_EQ(json.size(), 2u);
        EXPECT_EQ(QString::fromStdString(json.value("msg", std::string())), message);
        // The default is true, so a missing "success" fails here instead of passing as false.
        EXPECT_EQ(json.value("success", true), false);
        EXPECT_TRUE(ehFalhaLocal(text));

        const EntradaLog e =
            montaEntradaLog(origem, QStringLiteral("{}"), text, QDateTime::currentDateTime());
        EXPECT_EQ(e.situacao, kFalha);
        EXPECT_EQ(e.jsonRetorno.toString(), text);
        // The JSON can hold a NUL as an escape, but the decoded message cannot keep it: it becomes
        // U+FFFD, one character for one. The replacement is done on a copy because replace()
        // changes the string it is called on.
        EXPECT_EQ(e.mensagemRetorno, QString(message).replace(QChar(u'\0'), QChar(0xFFFD)));
    }
    // The exact text is compared, since the two builders differ in spacing: this one puts none
    // after colons and commas, while the authentication one does.
    EXPECT_EQ(MontaJSONErro(QStringLiteral("Tempo esgotado")),
              QStringLiteral(R"({"msg":"Tempo esgotado","success":false})"));
    EXPECT_EQ(MontaJSONErroAutenticacao(QStringLiteral("Senha \"errada\"")),
              QStringLiteral(R"({"msg": "Senha \"errada\"", "success": false})"));
}

TEST(MontaEntradaLogTest, KeysAndTimeOfAnEntry) {
    const EntradaLog e =
        montaEntradaLog({12, QStringLiteral("0015A")}, QStringLiteral(R"({"in_peso":"120.50"})"),
                        QStringLiteral(R"({"msg":"ok","success":true})"),
                        QDateTime(QDate(2026, 3, 2), QTime(7, 5, 9)));
    EXPECT_EQ(e.idIntegracaoRecurso, 12);
    // The key repeats the resource id; the caller does not give it separately.
    EXPECT_EQ(e.chave, 12);
    EXPECT_EQ(e.identificador, QStringLiteral("0015A"));
    // Day and month come first, with zero padding and two spaces before the time, so 7:05:09 on 2
    // March 2026 gives this text.
    EXPECT_EQ(e.datahora, QStringLiteral("02/03/2026  07:05:09"));
    EXPECT_EQ(e.jsonEnvio, QStringLiteral(R"({"in_peso":"120.50"})"));
}

TEST(MontaEntradaLogTest, ABarcodeRequestThatWentThroughSaysSoInWords) {
    // The three parts are joined as they are, so the spaces before "Banda" and "Lote" have to come
    // from the caller.
    const OrigemLog origem =
        origemCodigoDeBarras(5, QStringLiteral("Sequência: 15"), QStringLiteral(" Banda: 1"),
                             QStringLiteral(" Lote: 1001"));
    EXPECT_EQ(origem.identificador, QStringLiteral("Sequência: 15 Banda: 1 Lote: 1001"));

    const QDateTime now = QDateTime::currentDateTime();
    const QString query = QStringLiteral("in_dt_abate=2026-03-02&in_nr_sequencial=15");
    // Here "msg" is itself JSON written as an escaped string. For an entry of barcode origin that
    // succeeded, a fixed phrase takes its place in the message.
    const EntradaLog done = montaEntradaLog(
        origem, query, QStringLiteral(R"({"msg":"{\"cod_barra\":\"789\"}","success":true})"), now);
    EXPECT_EQ(done.situacao, kExecutada);
    EXPECT_EQ(done.mensagemRetorno, QStringLiteral("Código Solicitado com Sucesso"));

    const EntradaLog failed =
        montaEntradaLog(origem, query, MontaJSONErro(QStringLiteral("Tempo esgotado")), now);
    // The fixed phrase is for success alone; a failed barcode request keeps the reason it was
    // given.
    EXPECT_EQ(failed.situacao, kFalha);
    EXPECT_EQ(failed.mensagemRetorno, QStringLiteral("Tempo esgotado"));
}

class LogIntegracaoTest : public SessionPlantTest {
  protected:
    // Reading through the owner's connection still works after a test has closed c(). The order by
    // id puts rows in the order written, and the order of the selected columns sets the indexes 0
    // to 8 that the tests use.
    db::ResultRows entries() {
        db::Query q(plant().owner());
        q.exec(QStringLiteral(
            "SELECT ID_INTEGRACAO_RECURSO, DATAHORA, IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, "
            "JSON_RETORNO, MENSAGEM_RETORNO, USUARIO FROM ZELTA_MAT.INTEGRACAO_LOG "
            "ORDER BY ID_INTEGRACAO_LOG"));
        return db::readRows(q);
    }
};

TEST_P(LogIntegracaoTest, EntriesAreReadBackAsWritten) {
    const QString body = QStringLiteral(R"({"in_nr_sequencial":15,"in_peso":"120.50"})");
    const QString accepted = QStringLiteral(R"({"msg":"Peso atualizado","success":true})");
    // Taken before the first write, to bound the time stamp read back from that entry.
    const QDateTime before = QDateTime::currentDateTime();
    // The three writes cover an accepted answer, a page that is not JSON and a local failure of
    // barcode origin. True means that the entry was written.
    EXPECT_TRUE(GravaLogIntegracao(c(), {12, QStringLiteral("0015A")}, body, accepted));
    EXPECT_TRUE(GravaLogIntegracao(c(), {12, QStringLiteral("0015A")}, body, kHtml));
    EXPECT_TRUE(GravaLogIntegracao(
        c(),
        origemCodigoDeBarras(5, QStringLiteral("Sequência: 15"), QStringLiteral(" Banda: 1"),
                             QStringLiteral(" Lote: 1001")),
        QStringLiteral("in_nr_sequencial=15"), MontaJSONErro(QStringLiteral("Tempo esgotado"))));

    const db::ResultRows log = entries();
    // An ASSERT, because the rows are indexed below and a missing one would be read out of bounds.
    ASSERT_EQ(log.rows.size(), 3u);
    const QVariantList& first = log.rows[0];
    EXPECT_EQ(first[0].toLongLong(), 12);
    static const QRegularExpression stamp(
        QStringLiteral("^\\d\\d/\\d\\d/\\d{4}  \\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(stamp.match(first[1].toString()).hasMatch()) << first[1].toString().toStdString();
    const QDateTime written =
        QDateTime::fromString(first[1].toString(), QStringLiteral("dd/MM/yyyy  HH:mm:ss"));
    // The stamp has whole seconds, so it can lie slightly before the start time: a write at
    // 10:00:00.900 is stored as 10:00:00. The absolute difference allows for that and for a slow
    // write.
    EXPECT_LE(std::abs(before.secsTo(written)), 5);
    EXPECT_EQ(first[2].toString(), QStringLiteral("0015A"));
    EXPECT_EQ(first[3].toLongLong(), 12);
    EXPECT_EQ(first[4].toString(), kExecutada);
    EXPECT_EQ(first[5].toString(), body);
    EXPECT_EQ(first[6].toString(), accepted);
    EXPECT_EQ(first[7].toString(), QStringLiteral("Peso atualizado"));
    // No user is passed to GravaLogIntegracao, yet the row carries the test user of the session.
    EXPECT_EQ(first[8].toString(), QLatin1String(kTestUser));

    const QVariantList& html = log.rows[1];
    // The JSON column stays NULL for the page, and its full text is found in the message column
    // instead.
    EXPECT_TRUE(html[6].isNull());
    EXPECT_EQ(html[7].toString(), kHtml);

    // The barcode entry shows that the joined identifier and the message taken out of the local
    // failure JSON survive the trip through the table.
    const QVariantList& barcode = log.rows[2];
    EXPECT_EQ(barcode[0].toLongLong(), 5);
    EXPECT_EQ(barcode[2].toString(), QStringLiteral("Sequência: 15 Banda: 1 Lote: 1001"));
    EXPECT_EQ(barcode[4].toString(), kFalha);
    EXPECT_EQ(barcode[7].toString(), QStringLiteral("Tempo esgotado"));
}

// An answer is whatever bytes came; one with a NUL among them is still written, on PostgreSQL
// too, which refuses a NUL in a text value.
TEST_P(LogIntegracaoTest, AnAnswerWithANulIsWrittenAllTheSame) {
    // The literal holds ten characters: P, K, the codes 3 and 4, two NULs and "lixo". The NULs do
    // not end the string.
    const QString answer = QStringLiteral("PK\3\4\0\0lixo");
    EXPECT_TRUE(
        GravaLogIntegracao(c(), {12, QStringLiteral("0015A")}, QStringLiteral("{}"), answer));
    const db::ResultRows log = entries();
    ASSERT_EQ(log.rows.size(), 1u);
    // Text that is not JSON and not a local failure counts as executed, even when it is binary.
    EXPECT_EQ(log.rows[0][4].toString(), kExecutada);
    EXPECT_TRUE(log.rows[0][6].isNull());
    // Both NULs were replaced, so the length and the characters around them are unchanged.
    EXPECT_EQ(log.rows[0][7].toString(), QStringLiteral("PK\3\4\uFFFD\uFFFDlixo"));
}

TEST_P(LogIntegracaoTest, ABlankAnswerWritesNothing) {
    // Spaces and line breaks alone count as blank. False tells the caller that no entry was made,
    // and the table is checked to be empty as well.
    EXPECT_FALSE(GravaLogIntegracao(c(), {12, QStringLiteral("0015A")}, QStringLiteral("{}"),
                                    QStringLiteral(" \r\n ")));
    EXPECT_TRUE(entries().rows.empty());
}

TEST_P(LogIntegracaoTest, ARefusedWriteStaysInside) {
    // Closing the session's connection first makes the write fail. The call must turn that into
    // false: an exception leaving it would fail the test.
    c().close();
    EXPECT_FALSE(GravaLogIntegracao(c(), {12, QStringLiteral("0015A")}, QStringLiteral("{}"),
                                    QStringLiteral(R"({"msg":"ok","success":true})")));
    EXPECT_TRUE(entries().rows.empty());
}

INSTANTIATE_ON_BOTH_BACKENDS(LogIntegracaoTest);

}  // namespace
