// The line as the station shows it: per-lot counts, the last sequence and the recent carcasses.
#include "SessionPlantTest.h"
#include "station/StationLists.h"

namespace {

// Runs the station's list queries against a plant database that each test fills itself, with every
// record dated on this one day. The fixture seeds companies, lots, destinations and weighings;
// record() then adds slaughter records that point at them, and the queries are asked through c()
// for company 1. Lot 20 hangs on company 2, so its records are bait that must not show up. Which
// halves are listed follows from the weights in the weighing a record names, and their order from
// the classification times.
const QDate kDay(2026, 3, 5);

class StationListsTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the inserts below would still run on a plant that may not have been set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Company 1 works per half; lot 10 and 11 are its, lot 20 is another company's.
        exec(
            "INSERT INTO ZELTA_PEC.PARAMETROS (CODIGO_EMPRESA, UTILIZA_DESCLASSIFICACAO_BANDA) "
            "VALUES (1, 1), (2, 0)");
        // A lot reaches its company through this order: lots 10 and 11 use order 1 of company 1,
        // lot 20 uses order 2 of company 2.
        exec(
            "INSERT INTO ZELTA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) VALUES "
            "(1, 1), (2, 2)");
        exec(
            "INSERT INTO ZELTA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, "
            "ID_DESTINO_ABATE) "
            "VALUES (10, 1, 7), (11, 1, 7), (20, 2, 7)");
        exec(
            "INSERT INTO ZELTA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (1, 'BOI'), "
            "(2, 'VACA')");
        // All lots carry destination 7, so a carcass shown as UE can only have it from its own
        // final destination.
        exec(
            "INSERT INTO ZELTA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA) VALUES (7, 'MI'), (8, "
            "'UE')");
        // PESO1 is the weight of half A and PESO2 that of half B. Weighings 1 and 3 exist but hold
        // no weight; weighing 2 has only half A weighed.
        exec(
            "INSERT INTO ZELTA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, PESO1, PESO2) "
            "VALUES (1, 0, 0), (2, 120.5, 0), (3, 0, 0)");
    }
    void exec(const char* sql) { plant().owner().exec(QString::fromUtf8(sql)); }
    // A record of the day; classification times as hh:mm (empty: not classified).
    void record(int id, int lot, int especie, int seq, int pesagem, const char* horaA,
                const char* horaB, int destinoA = 0, int destinoB = 0, int dif = 0) {
        // An empty time becomes a typed null, so the column is bound as NULL and not as some date.
        const auto at = [](const char* hora) {
            return *hora ? QVariant(QDateTime(kDay, QTime::fromString(QString::fromUtf8(hora),
                                                                      QStringLiteral("HH:mm"))))
                         : QVariant(QMetaType(QMetaType::QDateTime));
        };
        // The classified flag and its time come from the same string, so a half never has one
        // without the other. A 0 for weighing or destination is written as NULL, and dif marks
        // both halves alike. CODIGO_EMPRESA is not filled here.
        plant().owner().exec(
            QStringLiteral(
                "INSERT INTO ZELTA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, "
                "ID_ESPECIE, "
                "SEQUENCIA_ABATE, DATA_ABATE, ID_CARCACA_PESAGEM, CLASSIFICADO, "
                "DATA_CLASSIFICACAO, "
                "CLASSIFICADO_BANDA_B, DATA_CLASS_BANDA_B, PROCEDENCIA_FINAL, PROCEDENCIA_FINAL_B, "
                "CLASSIFICADO_DIF, CLASSIFICADO_DIF_BANDA_B, USUARIO_CLASSIFICACAO, "
                "USUARIO_CLASS_BANDA_B) "
                "VALUES (:id, :lote, :esp, :seq, :dia, :pes, :ca, :da, :cb, :db, :pa, :pb, :dif, "
                ":dif2, 'X', 'X')"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("lote"), lot},
             {QStringLiteral("esp"), especie},
             {QStringLiteral("seq"), seq},
             {QStringLiteral("dia"), kDay},
             {QStringLiteral("pes"),
              pesagem ? QVariant(pesagem) : QVariant(QMetaType(QMetaType::Int))},
             {QStringLiteral("ca"), *horaA ? 1 : 0},
             {QStringLiteral("da"), at(horaA)},
             {QStringLiteral("cb"), *horaB ? 1 : 0},
             {QStringLiteral("db"), at(horaB)},
             {QStringLiteral("pa"),
              destinoA ? QVariant(destinoA) : QVariant(QMetaType(QMetaType::Int))},
             {QStringLiteral("pb"),
              destinoB ? QVariant(destinoB) : QVariant(QMetaType(QMetaType::Int))},
             {QStringLiteral("dif"), dif},
             {QStringLiteral("dif2"), dif}});
    }
};

TEST_P(StationListsTest, LotCountsSplitByWeighingAndOnlyForTheCompanyAndDay) {
    record(1, 10, 1, 1, 1, "07:00", "07:01");
    // Half B is still open here, yet the carcass counts once: records 1 and 2 give a quantity of
    // 2, not the 3 classified halves.
    record(2, 10, 1, 2, 2, "07:02", "");
    record(3, 10, 2, 3, 0, "", "");
    record(4, 11, 1, 4, 0, "", "");
    record(5, 20, 1, 5, 3, "07:03", "07:03");  // another company

    const station::LotCounts counts = station::lotCounts(c(), 1, kDay);
    const QList<LotCount>& classified = counts.classificados;
    // Fatal on purpose: the lines below index into the list, which must not happen when it is
    // shorter.
    ASSERT_EQ(classified.size(), 1);
    EXPECT_EQ(classified[0].lote, 10);
    EXPECT_EQ(classified[0].especie, QStringLiteral("BOI"));
    EXPECT_EQ(classified[0].quantidade, 2);

    const QList<LotCount>& open = counts.aClassificar;
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open[0].lote, 10);
    EXPECT_EQ(open[0].especie, QStringLiteral("VACA"));
    EXPECT_EQ(open[1].lote, 11);
    // The same data asked for one day later must give two empty lists, which shows that the date
    // filters both of them.
    const station::LotCounts nextDay = station::lotCounts(c(), 1, kDay.addDays(1));
    EXPECT_TRUE(nextDay.classificados.isEmpty());
    EXPECT_TRUE(nextDay.aClassificar.isEmpty());
}

TEST_P(StationListsTest, TheListPanelDependsOnTheCountrySetting) {
    EXPECT_FALSE(station::showsLotLists(c()));
    exec("INSERT INTO ZELTA.CONFIG_ZELTA (CODIGO_PAIS_EMPRESA) VALUES ('5860')");
    EXPECT_TRUE(station::showsLotLists(c()));
    // The same row changes between two calls, so the answer must be read anew each time and not
    // kept from the first call.
    exec("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = '1058'");
    EXPECT_FALSE(station::showsLotLists(c()));
}

TEST_P(StationListsTest, LastSequenceIsTheNewestClassificationOfThisKindOfTerminal) {
    // With no record at all the result is empty rather than 0, so callers can tell "none yet" from
    // a sequence.
    EXPECT_FALSE(station::lastClassifiedSequence(c(), 1, kDay, false).has_value());
    record(1, 10, 1, 14, 0, "07:10", "");
    record(2, 10, 1, 15, 0, "07:20", "");
    record(3, 10, 1, 16, 0, "07:30", "", 0, 0, 1);  // classified at a DIF terminal
    // Sequence 16 is the newest at 07:30 but carries the DIF mark, so the normal terminal stays at
    // 15 and only the DIF one sees 16.
    EXPECT_EQ(station::lastClassifiedSequence(c(), 1, kDay, false), 15);
    EXPECT_EQ(station::lastClassifiedSequence(c(), 1, kDay, true), 16);
    // A carcass with only half B done does not stay on top: the latest half of each counts.
    record(4, 10, 1, 17, 0, "", "07:40");
    // Half A at 07:50 is later than half B of 17 at 07:40, so 18 takes over.
    record(5, 10, 1, 18, 0, "07:50", "");
    EXPECT_EQ(station::lastClassifiedSequence(c(), 1, kDay, false), 18);
    // Its half A at 07:00 is older than all the others; only half B at 07:55 puts it ahead of 18
    // at 07:50.
    record(6, 10, 1, 19, 0, "07:00", "07:55");
    EXPECT_EQ(station::lastClassifiedSequence(c(), 1, kDay, false), 19);
    record(7, 20, 1, 90, 0, "07:58", "");  // another company's
    EXPECT_EQ(station::lastClassifiedSequence(c(), 1, kDay, false), 19);
}

TEST_P(StationListsTest, RecentCarcassesListEachUnweighedHalfNewestFirst) {
    record(1, 10, 1, 120, 1, "07:00", "07:05", 8, 7);  // weighing without weights: both halves
    record(2, 10, 1, 121, 2, "07:10", "07:12", 8, 8);  // half A already weighed: only B
    // No weighing, only A, no destination of its own: the database gives it its lot's.
    record(3, 11, 1, 122, 0, "07:11", "", 0, 0);
    record(4, 20, 1, 123, 3, "07:20", "07:20", 7, 7);  // another company
    const QList<RecentCarcass> recent = station::recentCarcasses(c(), 1, kDay, false);
    // Each half is flattened to one string, so a single comparison covers order, half, time and
    // destination, and a failure prints the whole list.
    QStringList seen;
    for (const RecentCarcass& r : recent)
        seen << QStringLiteral("%1%2 %3 %4")
                    .arg(r.sequencia)
                    .arg(r.banda.text(), r.hora, r.habilitacao);
    // 121A is missing because weighing 2 holds its weight. The halves of one carcass are separate
    // entries sorted by their own times, so 122A at 07:11 stands between 121B and 120B.
    EXPECT_EQ(seen, (QStringList{
                        QStringLiteral("121B 07:12:00 UE"), QStringLiteral("122A 07:11:00 MI"),
                        QStringLiteral("120B 07:05:00 MI"), QStringLiteral("120A 07:00:00 UE")}));
}

TEST_P(StationListsTest, TheOrderOfHalvesFollowsTheNewestListedOrWeighedHalf) {
    // Asks the database again on every call, so each check sees the rows changed just before it.
    // No half gives an empty string.
    const auto last = [this](bool dif = false) {
        const std::optional<RecentCarcass> half = station::lastHalfInOrder(c(), 1, kDay, dif);
        return half ? QStringLiteral("%1%2").arg(half->sequencia).arg(half->banda.text())
                    : QString();
    };
    // record() leaves the company column out, so it is filled here for all but lot 20. The update
    // reaches only rows that already exist, hence the call after each new record.
    const auto ofTheCompany = [this] {
        exec("UPDATE ZELTA_PEC.REGISTRO_ABATE SET CODIGO_EMPRESA = 1 WHERE ID_LOTE_ABATE <> 20");
    };
    EXPECT_EQ(last(), QString());
    // Half A weighed (weighing 2 has its A weight), with its final destination: not listed.
    record(1, 10, 1, 60, 2, "07:10", "", 8);
    ofTheCompany();
    EXPECT_EQ(last(), QStringLiteral("60A"));
    // An older unweighed half does not take its place.
    record(2, 10, 1, 51, 0, "07:05", "");
    ofTheCompany();
    EXPECT_EQ(last(), QStringLiteral("60A"));
    // In the same minute the listed half comes first, whatever its sequence.
    record(3, 10, 1, 52, 0, "07:10", "");
    ofTheCompany();
    // 52A and 60A are both at 07:10; the unweighed 52A wins although 60 is the higher sequence.
    EXPECT_EQ(last(), QStringLiteral("52A"));
    // Another company's newer half counts for nothing.
    record(4, 20, 1, 70, 3, "07:30", "07:30", 8, 8);
    EXPECT_EQ(last(), QStringLiteral("52A"));
    // Half B of 60, weighed without its B weight: listed and weighed at once.
    exec(
        "UPDATE ZELTA_PEC.REGISTRO_ABATE SET CLASSIFICADO_BANDA_B = 1, PROCEDENCIA_FINAL_B = 8 "
        "WHERE ID_REGISTRO_ABATE = 1");
    // The time is bound as a value instead of being written into the SQL text, so no date format
    // of a backend matters.
    plant().owner().exec(QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET DATA_CLASS_BANDA_B = "
                                        ":b WHERE ID_REGISTRO_ABATE = 1"),
                         {{QStringLiteral("b"), QDateTime(kDay, QTime(7, 20))}});
    // Half B at 07:20 is later than 52A at 07:10, so carcass 60 comes back on top with its other
    // half.
    EXPECT_EQ(last(), QStringLiteral("60B"));
    // A terminal of the other kind has classified nothing.
    EXPECT_EQ(last(true), QString());
}

TEST_P(StationListsTest, ByWholeCarcassOnlyUnweighedCarcassesShowWithTheLotsDestination) {
    // NULL must act like a switch that is off: the list then goes by carcass, not by half.
    exec(
        "UPDATE ZELTA_PEC.PARAMETROS SET UTILIZA_DESCLASSIFICACAO_BANDA = NULL WHERE "
        "CODIGO_EMPRESA = 1");
    record(1, 10, 1, 30, 0, "08:00", "", 0);  // no final destination: the lot's
    record(2, 10, 1, 31, 0, "08:05", "", 8);
    // It would be first by time at 08:10, but weighing 2, with only its first weight filled, is
    // enough to take the whole carcass off the list.
    record(3, 10, 1, 32, 2, "08:10", "", 8);  // weighed: not listed
    const QList<RecentCarcass> recent = station::recentCarcasses(c(), 1, kDay, false);
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(recent[0].sequencia, 31);
    EXPECT_TRUE(recent[0].banda.isBoth());
    EXPECT_EQ(recent[0].habilitacao, QStringLiteral("UE"));
    // Carcass 30 at 08:00 comes after 31 at 08:05 and shows destination 7 of lot 10.
    EXPECT_EQ(recent[1].habilitacao, QStringLiteral("MI"));
}

// A parameterized suite runs nothing until it is instantiated; this runs every test above once per
// backend.
INSTANTIATE_ON_BOTH_BACKENDS(StationListsTest);

}  // namespace
