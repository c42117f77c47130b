// The station and the traceability service, against the service simulator on 127.0.0.1 and the
// integration log read back on both backends: what a save sends (the bands it covered, a
// final-inspection terminal's body, the rescue weight), when it sends nothing, what a send that
// cannot start leaves behind (the classification and its labels stand), and the automatic
// grading asked of the IA API while a carcass is identified.
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <nlohmann/json.hpp>

#include "StationFixture.h"
#include "db/Database.h"
#include "tests/trace_http/LocalPorts.h"
#include "tools/trace-sim/TraceServiceSimulator.h"

namespace {

using Json = nlohmann::json;
using tracesim::Answer;
using tracesim::TokenCheck;

const std::string kClassificacao = "/Ecotrace/EnviaClassificacaoAbate";
const std::string kResgate = "/Ecotrace/AtualizaPesoResgate";
const std::string kConsulta = "/carcass/sequential";
const std::string kRecebido = R"({"msg":"Registro recebido","success":true})";

constexpr int kApiEcotrace = 1;
constexpr int kApiIa = 2;

const QString kFalhaIa = QStringLiteral(
    "Atenção! Falha ao obter a Qualidade Automática! Verifique a integração 2 - IA CARCACA");

tracesim::SimulatorConfig service() {
    tracesim::SimulatorConfig config;
    config.resources = {
        {kClassificacao, "POST", TokenCheck::AccessToken, Answer{200, kRecebido}},
        {kResgate, "POST", TokenCheck::AccessToken, Answer{200, kRecebido}},
        {kConsulta, "GET", TokenCheck::Bearer, Answer{200, R"({"code":false,"data":{}})"}},
    };
    return config;
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// A weight of a body: a whole number as a JSON number, any other as its text with two decimals
// (how the backend typed the column decides which).
double weight(const Json& body) {
    const Json& v = body.at("in_peso");
    return v.is_string() ? std::stod(v.get<std::string>()) : v.get<double>();
}

class StationTraceabilityTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sim = std::make_unique<tracesim::TraceServiceSimulator>(service());
        const tracesim::SimulatorConfig config = service();
        exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET CGC = '12.345.678/0001-90'"));
        api(kApiEcotrace, QStringLiteral("ECOTRACE"), config.traceabilityUser);
        api(kApiIa, QStringLiteral("IA CARCACA"), config.classificationUser);
        resource(kApiEcotrace, "EnviaClassificacaoAbate", kClassificacao);
        resource(kApiEcotrace, "AtualizaPesoResgate", kResgate);
        resource(kApiIa, "ConsultaSequencial", kConsulta);

        // What the service places the animal by: the farm and supplier of the lot's purchase
        // order, and its pens (20 heads).
        exec(QStringLiteral("UPDATE ZELTA_PEC.ORDEM_COMPRA_GADO SET ID_PROPRIEDADE_RURAL = %1, "
                            "ID_ENTIDADE_PROPRIETARIO = %2")
                 .arg(build->ruralProperty())
                 .arg(build->supplier()));
        build->pen(lot, 12);
        build->pen(lot, 8);

        // Carcass 60, classified and weighed, gives the choices the saves start from; 61 to 63
        // wait with the scale's weighings (120.5 and 118.5 kg) in the lot.
        const int mercadoInterno = build->typification(QStringLiteral("MERCADO INTERNO"));
        mediana = build->quality(QStringLiteral("3 - MEDIANA"), {{"ID_CLASSIFICACAO", 3}});
        const int convexa = build->conformation(QStringLiteral("CONVEXA"));
        const int idade = build->age(QStringLiteral("2 DENTES"), 13, 24);
        build->weighing(classified(60, at(7, 0),
                                   {{"ID_TIPIFICACAO", mercadoInterno},
                                    {"ID_TIPIFICACAO_B", mercadoInterno},
                                    {"ID_QUALIDADE", mediana},
                                    {"ID_QUALIDADE_B", mediana},
                                    {"ID_TIPIFICACAO_CARCACA", convexa},
                                    {"ID_IDADE", idade}}),
                        {{"ID_CARCACA_PESAGEM", 60}, {"ID_LOTE_ABATE", lot}});
        for (int sequence = 61; sequence <= 63; ++sequence) {
            carcass(sequence, {{"ID_IDADE", idade}});
            build->lotWeighing(lot, {{"ID_CARCACA_PESAGEM", sequence}});
        }
    }
    void TearDown() override {
        StationTest::TearDown();
        sim.reset();
    }

    void api(int id, const QString& nome, const tracesim::ApiUser& user) {
        build->row(QStringLiteral("ZELTA_MAT.INTEGRACAO_API"), {{"ID_INTEGRACAO_API", id},
                                                                {"NOME", nome},
                                                                {"USUARIO", q(user.email)},
                                                                {"SENHA", q(user.password)},
                                                                {"URL", q(sim->baseUrl())}});
    }
    void resource(int apiId, const char* nome, const std::string& path) {
        build->row(QStringLiteral("ZELTA_MAT.INTEGRACAO_RECURSO"),
                   {{"ID_INTEGRACAO_RECURSO", ++resources},
                    {"ID_INTEGRACAO_API", apiId},
                    {"NOME_RECURSO", QString::fromUtf8(nome)},
                    {"STORED_PROCEDURE", q(path)}});
    }
    void setUrl(int apiId, const QString& url) {
        exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = '%1' WHERE "
                            "ID_INTEGRACAO_API = %2")
                 .arg(url)
                 .arg(apiId));
    }

    QString today() const { return kToday.toString(QStringLiteral("ddMMyyyy")); }
    // A label read by the serial reader with the badge field focused, as on the line.
    void read(int sequence, const char* half) {
        view.focusedControl = StationControl::BadgeField;
        station->serialPacket(QStringLiteral("00%1").arg(sequence) + today() +
                              QString::fromLatin1(half));
    }
    int classifiedA(int sequence) {
        return scalar(QStringLiteral("SELECT CLASSIFICADO FROM ZELTA_PEC.REGISTRO_ABATE WHERE "
                                     "ID_REGISTRO_ABATE = %1")
                          .arg(sequence)
                          .toUtf8()
                          .constData())
            .toInt();
    }
    // The bodies the service received at path since the last call, in order.
    std::vector<Json> received(const std::string& path) {
        std::vector<Json> bodies;
        for (const tracesim::ReceivedRequest& r : sim->requests())
            if (r.path == path)
                bodies.push_back(Json::parse(r.body, nullptr, false));
        return bodies;
    }
    std::vector<int> bands(const std::vector<Json>& bodies) {
        std::vector<int> out;
        for (const Json& b : bodies)
            out.push_back(b.value("in_nr_banda", -1));
        return out;
    }
    // The integration log as identifier and outcome, in order.
    QStringList log() {
        QStringList entries;
        db::Query query(plant().owner());
        query.exec(
            QStringLiteral("SELECT IDENTIFICADOR, SITUACAO, MENSAGEM_RETORNO FROM "
                           "ZELTA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG"));
        while (query.next())
            entries << query.value(0).toString() + QStringLiteral(" | ") +
                           query.value(1).toString() + QStringLiteral(" | ") +
                           query.value(2).toString();
        return entries;
    }
    QStringList shown(const QString& kind) const {
        QStringList texts;
        for (const ShownMessage& m : view.messages)
            if (m.kind == kind)
                texts << m.text;
        return texts;
    }
    QStringList allShown() const {
        QStringList texts;
        for (const ShownMessage& m : view.messages)
            texts << m.kind + QStringLiteral(": ") + m.text;
        return texts;
    }
    QString lotText() const { return QStringLiteral("%1-%1").arg(lot); }

    std::unique_ptr<tracesim::TraceServiceSimulator> sim;
    int mediana = 0;
    int resources = 0;
};

TEST_P(StationTraceabilityTest, EachSaveSendsTheBandsItCoveredWithTheHalvesWeights) {
    start(Saves::Stored);
    read(61, "A");
    ASSERT_EQ(classifiedA(61), 1) << allShown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bands(received(kClassificacao)), std::vector<int>{1});
    sim->clearRequests();
    // Half B sends band 1 again, then its own.
    read(61, "B");
    const std::vector<Json> halves = received(kClassificacao);
    ASSERT_EQ(bands(halves), (std::vector<int>{1, 2}));
    for (std::size_t i = 0; i < halves.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(halves[i].value("in_dif", ""), "N");
        EXPECT_EQ(halves[i].value("in_nr_sequencial", 0), 61);
        EXPECT_EQ(halves[i].value("in_nr_lote_abate", ""), lotText().toStdString());
        EXPECT_EQ(halves[i].value("in_cod_barra_ind", ""), "R0000000000061");
    }
    EXPECT_DOUBLE_EQ(weight(halves[0]), 120.5);
    EXPECT_DOUBLE_EQ(weight(halves[1]), 118.5);
    // The company does not weigh after the classification: no rescue weight.
    EXPECT_TRUE(received(kResgate).empty());
    const QString registro = QStringLiteral("Lote %1 - Sequêncial 61 - Banda ").arg(lotText());
    EXPECT_EQ(log(), (QStringList{registro + QStringLiteral("1 | Executada | Registro recebido"),
                                  registro + QStringLiteral("1 | Executada | Registro recebido"),
                                  registro + QStringLiteral("2 | Executada | Registro recebido")}));
    EXPECT_EQ(shown(QStringLiteral("error")), QStringList());

    // The whole carcass sends both bands.
    exec("UPDATE ZELTA_PEC.PARAMETROS SET UTILIZA_DESCLASSIFICACAO_BANDA = 0");
    restart(Saves::Stored);
    sim->clearRequests();
    read(62, "");
    ASSERT_EQ(classifiedA(62), 1) << allShown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bands(received(kClassificacao)), (std::vector<int>{1, 2}));
}

TEST_P(StationTraceabilityTest, AFinalInspectionTerminalSendsNoWeightAndWeighingAfterItTheRescue) {
    struct Case {
        const char* name;
        int terminalDif;
        int modo;  // MODO_CLASSIFICACAO_FINAL
        std::string inDif;
        std::vector<double> pesos;          // in_peso of bands 1 and 2
        std::vector<int> rescueBands;       // the rescue-weight requests' bands
        std::vector<double> rescueWeights;  // and their weights
    };
    const Case cases[] = {
        {"DIF, weighed after", 1, 2, "S", {-1, -1}, {1, 2}, {120.5, 118.5}},
        {"DIF, weighed before", 1, 0, "S", {-1, -1}, {}, {}},
        {"not DIF, weighed after", 0, 2, "N", {120.5, 118.5}, {}, {}},
    };
    // Weighed before they reach the station, as a company weighing after the classification
    // needs them.
    for (int sequence = 61; sequence <= 63; ++sequence)
        build->weighing(sequence);
    int sequence = 61;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET MODO_CLASSIFICACAO_FINAL = %1, "
                            "UTILIZA_DESCLASSIFICACAO_BANDA = 0")
                 .arg(c.modo));
        exec(QStringLiteral("UPDATE ZELTA_PCP.PARAMETRO_BALANCA SET TERMINAL_DIF = %1 WHERE "
                            "ESTACAO = :estacao")
                 .arg(c.terminalDif));
        restart(Saves::Stored);
        sim->clearRequests();
        read(sequence, "");
        ASSERT_EQ(classifiedA(sequence), 1) << allShown().join(QLatin1Char('|')).toStdString();
        const std::vector<Json> halves = received(kClassificacao);
        ASSERT_EQ(bands(halves), (std::vector<int>{1, 2}));
        std::vector<double> pesos;
        for (const Json& h : halves) {
            EXPECT_EQ(h.value("in_dif", ""), c.inDif);
            pesos.push_back(weight(h));
        }
        EXPECT_EQ(pesos, c.pesos);
        const std::vector<Json> rescue = received(kResgate);
        EXPECT_EQ(bands(rescue), c.rescueBands);
        std::vector<double> weights;
        for (const Json& r : rescue) {
            weights.push_back(weight(r));
            EXPECT_EQ(r.value("in_nr_sequencial", 0), sequence);
        }
        EXPECT_EQ(weights, c.rescueWeights);
        ++sequence;
    }
    // Both rescue requests are logged under the lot's number and the carcass.
    EXPECT_EQ(log().filter(QStringLiteral("Banda 1 e 2")),
              QStringList(2, QStringLiteral("Lote %1 - Banda 1 e 2 - Sequência 61 | Executada | "
                                            "Registro recebido")
                                 .arg(1000 + lot)));
}

TEST_P(StationTraceabilityTest, APlantWithoutTheServiceSendsNothingAndTheCheckIsReadWhenShown) {
    exec(
        "UPDATE ZELTA_MAT.INTEGRACAO_API SET NOME = 'ECOTRACE ANTIGO' WHERE "
        "ID_INTEGRACAO_API = 1");
    start(Saves::Stored);
    read(61, "A");
    ASSERT_EQ(classifiedA(61), 1) << allShown().join(QLatin1Char('|')).toStdString();
    // The service configured while the station is open is seen once it is shown again.
    exec("UPDATE ZELTA_MAT.INTEGRACAO_API SET NOME = 'ECOTRACE' WHERE ID_INTEGRACAO_API = 1");
    read(62, "A");
    ASSERT_EQ(classifiedA(62), 1);
    EXPECT_TRUE(sim->requests().empty());
    EXPECT_EQ(log(), QStringList());

    restart(Saves::Stored);
    read(63, "A");
    EXPECT_EQ(bands(received(kClassificacao)), std::vector<int>{1});
}

TEST_P(StationTraceabilityTest, ASendThatFailsLeavesTheClassificationStoredLabelledAndCleared) {
    RefusingPort down;
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        QString error;         // what the error box shows; empty: none shows
        qsizetype logEntries;  // failed attempts logged
    };
    const Case cases[] = {
        {"service not reached",
         [&] { setUrl(kApiEcotrace, QStringLiteral("http://127.0.0.1:%1").arg(down.port())); },
         QString(), 3},
        {"operation without an address",
         [&] {
             exec(
                 "DELETE FROM ZELTA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = "
                 "'EnviaClassificacaoAbate'");
         },
         QStringLiteral("EnviaClassificacaoAbate , Recurso não encontrado/não cadastrado"), 0},
    };
    int sequence = 61;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        QFile::remove(printedLabels);
        restart(Saves::Stored);
        exec("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG");
        // What the operator has before them when the error shows.
        bool labelled = false;
        QString badge = QStringLiteral("not shown");
        view.whileShowing = [&](const QString&) {
            labelled = QFile::exists(printedLabels);
            badge = view.text(StationControl::BadgeField);
        };
        read(sequence, "A");
        EXPECT_EQ(classifiedA(sequence), 1);
        EXPECT_TRUE(QFile::exists(printedLabels));
        EXPECT_TRUE(view.text(StationControl::BadgeField).isEmpty());
        EXPECT_EQ(view.focused(), StationControl::BadgeField);
        EXPECT_EQ(view.beeps, 1);
        if (c.error.isEmpty()) {
            EXPECT_EQ(allShown(), QStringList());
        } else {
            EXPECT_EQ(allShown(), QStringList{QStringLiteral("error: ") + c.error});
            EXPECT_TRUE(labelled);
            EXPECT_EQ(badge, QString());
        }
        const QStringList entries = log();
        EXPECT_EQ(entries.size(), c.logEntries) << entries.join(QLatin1Char('\n')).toStdString();
        for (const QString& e : entries)
            EXPECT_TRUE(e.contains(QStringLiteral("| Falha na Execução |"))) << e.toStdString();
        ++sequence;
    }
}

TEST_P(StationTraceabilityTest, AnAddressWithoutAPortGoesToItsSchemesPort) {
    // The address as many plants store it, without ":port": no conversion error stops the save
    // after its commit; the client tries the scheme's port. Nothing of the tests listens on port
    // 80 (a listener there would be shared by runs side by side), so the three attempts are
    // refused there and logged, as with any service out of reach. Which port a URL without one
    // reaches is the transport's own test.
    setUrl(kApiEcotrace, QStringLiteral("http://127.0.0.1"));
    start(Saves::Stored);
    read(61, "A");
    EXPECT_EQ(classifiedA(61), 1);
    EXPECT_TRUE(QFile::exists(printedLabels));
    EXPECT_EQ(allShown(), QStringList());
    const QStringList entries = log();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.size(), 3) << entries.join(QLatin1Char('\n')).toStdString();
    for (const QString& e : entries)
        EXPECT_TRUE(e.endsWith(QStringLiteral("Socket Error - Servidor não Localizado")))
            << e.toStdString();
}

TEST_P(StationTraceabilityTest, TheAutomaticGradingSetsTheQualityTheServiceNamesOrStops) {
    // Quality "B - BOA" is grade 7 of the service; the row whose own key is 7 is another one.
    const int boa = build->quality(QStringLiteral("B - BOA"), {{"ID_CLASSIFICACAO", 7}});
    build->quality(QStringLiteral("D - DESCARTE"),
                   {{"ID_QUALIDADE_CARCACA", 7}, {"ID_CLASSIFICACAO", 9}});
    const int padrao = build->quality(QStringLiteral("2 - PADRAO IA"), {{"ID_CLASSIFICACAO", 2}});
    RefusingPort down;
    const QString graded =
        QStringLiteral(R"({"code":false,"message":"","data":{"gradingId":7,"gradingName":"X"}})");
    struct Case {
        const char* name;
        QString answer;    // the IA API's answer; empty: the service is not reached
        QString apiId;     // ID_API_CLASS_AUTO_CARCACA
        QString padrao;    // ID_QUALIDADE_CARCACA_IA, "NULL" for none
        int quality;       // the selector's key afterwards; 0 cleared
        QString message;   // what the operator is told; empty nothing
        bool goesOn;       // the carcass goes on to its save
        qsizetype logged;  // integration log entries
    };
    const Case cases[] = {
        {"graded", graded, QStringLiteral("2"), QStringLiteral("NULL"), boa, QString(), true, 1},
        {"refused by the service",
         QStringLiteral(R"({"code":true,"message":"Sequencial sem classificacao"})"),
         QStringLiteral("2"), QStringLiteral("NULL"), 0,
         kFalhaIa + QStringLiteral(" Erro: Sequencial sem classificacao"), false, 1},
        {"grade without a quality",
         QStringLiteral(R"({"code":false,"data":{"gradingId":44,"gradingName":"Z"}})"),
         QStringLiteral("2"), QStringLiteral("NULL"), 0,
         QStringLiteral("Atenção! Qualidade da carcaça não localizada! 44 - Z"), false, 1},
        {"not reached, the company's default", QString(), QStringLiteral("2"),
         QString::number(padrao), padrao, QString(), true, 3},
        {"not reached, no default", QString(), QStringLiteral("2"), QStringLiteral("NULL"), 0,
         kFalhaIa + QStringLiteral("Erro: Retorno vazio."), false, 3},
        {"no IA API named", graded, QStringLiteral("0"), QStringLiteral("NULL"), mediana,
         QStringLiteral("Atenção! Api Classificação Automatizada 2.0 não informada nos "
                        "Parâmetros de Matéria-Prima - Aba Abate - Rastreabilidade - Ponto de "
                        "Controle"),
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET UTILIZA_CLASS_AUTO_CARCACA = 2, "
                            "ID_API_CLASS_AUTO_CARCACA = %1, ID_QUALIDADE_CARCACA_IA = %2")
                 .arg(c.apiId, c.padrao));
        setUrl(kApiIa, c.answer.isEmpty() ? QStringLiteral("http://127.0.0.1:%1").arg(down.port())
                                          : q(sim->baseUrl()));
        sim->service().setAnswer(kConsulta, Answer{200, c.answer.toStdString()});
        sim->clearRequests();
        exec("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG");
        saves = 0;
        restart();
        read(61, "A");
        ReferenceList& qualidades = station->parts().dropDowns.choices().qualidades;
        EXPECT_EQ(qualidades.isOpen() ? qualidades.key().toInt() : 0, c.quality);
        EXPECT_EQ(shown(QStringLiteral("large")),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
        for (const ShownMessage& m : view.messages)
            EXPECT_EQ(m.fontSize, 12);
        EXPECT_EQ(saves, c.goesOn ? 1 : 0);
        EXPECT_EQ(station->parts().carcass.carregado, c.goesOn);
        if (c.quality == 0)
            EXPECT_EQ(view.text(StationControl::QualityText), QString());
        else
            EXPECT_EQ(view.text(StationControl::QualityText), qualidades.text());
        EXPECT_EQ(log().size(), c.logged) << log().join(QLatin1Char('\n')).toStdString();
    }
    // The question as the service reads it: the sequence, the side and the day.
    exec("UPDATE ZELTA_PEC.PARAMETROS SET ID_API_CLASS_AUTO_CARCACA = 2");
    setUrl(kApiIa, q(sim->baseUrl()));
    restart();
    sim->clearRequests();
    read(62, "B");
    const auto requests = sim->requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().query,
              "sequenceNr=0062&sideNr=2&slaughterDt=" +
                  kToday.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
}

// An installation that keeps its sends in the outbox: the save does not wait for a service that
// refuses connections, the status strip counts what waits, and the sender delivers it once the
// service is back, with nothing for the operator to do.
TEST_P(StationTraceabilityTest, WithTheOutboxASaveNeverWaitsAndTheStripCountsWhatWaits) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ini = folder.filePath(QStringLiteral("zelta.ini"));
    ASSERT_TRUE(QFile::copy(TestPlant::settingsFile(), ini));
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\n[Rastreabilidade]\nFilaDeEnvio=1\n");
    }
    ScopedEnv env("ZELTA_INI", ini);
    const RefusingPort down;
    setUrl(kApiEcotrace, QStringLiteral("http://127.0.0.1:%1").arg(down.port()));
    restart(Saves::Stored);
    const auto strip = [this] {
        station->timerFired(StationTimer::ListRefresh);
        return view.status.value(int(StationStatus::Traceability));
    };
    // Polls the strip the way the list timer does, until it reads text or time runs out.
    const auto waitFor = [&](const QString& text) {
        QDeadlineTimer deadline(20000);
        while (strip().second != text && !deadline.hasExpired())
            QThread::msleep(50);
        return strip();
    };
    EXPECT_EQ(waitFor(QStringLiteral("Rastreabilidade: em dia")),
              std::make_pair(true, QStringLiteral("Rastreabilidade: em dia")));

    read(61, "A");
    ASSERT_EQ(classifiedA(61), 1) << allShown().join(QLatin1Char('|')).toStdString();
    read(61, "B");
    EXPECT_EQ(shown(QStringLiteral("error")), QStringList());
    EXPECT_EQ(waitFor(QStringLiteral("Rastreabilidade: 3 envios pendentes")),
              std::make_pair(false, QStringLiteral("Rastreabilidade: 3 envios pendentes")));
    EXPECT_TRUE(received(kClassificacao).empty());

    setUrl(kApiEcotrace, q(sim->baseUrl()));
    EXPECT_EQ(waitFor(QStringLiteral("Rastreabilidade: em dia")).first, true);
    EXPECT_EQ(bands(received(kClassificacao)), (std::vector<int>{1, 1, 2}));
    station->close();
}

INSTANTIATE_ON_BOTH_BACKENDS(StationTraceabilityTest);

}  // namespace
