// The final destinations the database gives a classified half (PROCEDENCIA_CLASSFINAL and
// PROCEDENCIA_FINAL, _B for half B): the record's or the lot's destination, moved down by the
// disqualification reasons recorded for that half, and what the reversal does to them.
#include <QHash>
#include <optional>
#include <vector>

#include "PlantBuilder.h"
#include "SessionPlantTest.h"
#include "db/Query.h"

namespace {

// Classifies carcasses in the database and compares the destinations stored for each half with the
// expected grades. SetUp seeds a ladder of destinations, the rules saying which reason
// disqualifies which destination, and one lot that starts at the top grade. The tests then combine
// carcass(), note(), classify() and reverse() in different orders, since a reason may be recorded
// before or after the classification, and destinations() turns the four result columns into one
// comparable text. Two maps hold the destination ids, one for writing by SIGLA and one for reading
// back.
class FinalDestinationTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Built after the skip check, so a skipped test never asks for the owner's connection and
        // leaves the optional empty.
        builder_.emplace(plant().owner());
        PlantBuilder& b = *builder_;
        // A larger PRIORIDADE is a lower grade. RUS (inactive) and EXT (not a market) share
        // CHN's grade from above and must never be chosen.
        const struct {
            const char* sigla;
            int prioridade;
            const char* tipo;
            int ativo;
        } destinations[] = {{"HIL", 1, "P", 1}, {"UE", 2, "P", 1},  {"RUS", 3, "P", 0},
                            {"EXT", 3, "O", 1}, {"CHN", 4, "P", 1}, {"MI", 5, "P", 1},
                            {"IND", 6, "P", 1}};
        // The usable ladder is HIL, UE, CHN, MI, IND, so one step down from UE lands on CHN
        // although two rows lie between them.
        for (const auto& d : destinations) {
            const int id = b.destination(QLatin1String(d.sigla),
                                         {{QStringLiteral("PRIORIDADE"), d.prioridade},
                                          {QStringLiteral("TIPO_DESTINO"), QLatin1String(d.tipo)},
                                          {QStringLiteral("ATIVO"), d.ativo}});
            id_[QLatin1String(d.sigla)] = id;
            sigla_[id] = QLatin1String(d.sigla);
        }
        // HEMAT takes two grades at once; OBS is noted but does not disqualify.
        const struct {
            const char* destino;
            const char* motivo;
            int desclassifica;
        } rules[] = {{"HIL", "PH", 1},   {"UE", "CONT", 1},  {"HIL", "HEMAT", 1},
                     {"UE", "HEMAT", 1}, {"IND", "SANG", 1}, {"HIL", "OBS", 0}};
        int key = 0;
        // A rule ties a reason to one destination, so a reason counts only while the half stands
        // there: PH moves a half off HIL but does nothing to one already at UE.
        for (const auto& r : rules)
            b.row(QStringLiteral("ZELTA_PEC.DESTINO_ABATE_MOTIVO"),
                  {{QStringLiteral("ID_DESTINO_ABATE_MOTIVO"), ++key},
                   {QStringLiteral("ID_DESTINO_ABATE"), id_.value(QLatin1String(r.destino))},
                   {QStringLiteral("MOTIVO_DESCLASSIFICACAO"), QLatin1String(r.motivo)},
                   {QStringLiteral("DESCLASSIFICA"), r.desclassifica}});
        // HIL is the top grade, so a half that starts from the lot has room to move down.
        lot_ = b.lot({{QStringLiteral("ID_DESTINO_ABATE"), id_.value(QStringLiteral("HIL"))}});
    }

    // Returns the record's id. Every carcass joins the HIL lot, so a different starting
    // destination has to come in through the columns.
    int carcass(int sequence, PlantBuilder::Columns columns = {}) {
        columns.insert(QStringLiteral("ID_LOTE_ABATE"), lot_);
        return builder_->carcass(sequence, columns);
    }
    int destination(const char* sigla) const { return id_.value(QLatin1String(sigla)); }

    // A history entry as the stations write it, on the operator's connection. A null band is
    // passed as an empty value.
    void note(int record, const char* motivo, const char* banda) {
        c().exec(QStringLiteral("INSERT INTO ZELTA_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, "
                                "ID_REGISTRO_ABATE, RESULTADO_CLASSIFICACAO, "
                                "MOTIVO_DESCLASSIFICACAO, PONTO_CONTROLE, BANDA) "
                                "VALUES (:k, :r, 'NE', :m, 'FIN', :b)"),
                 {{QStringLiteral("k"), ++notes_},
                  {QStringLiteral("r"), record},
                  {QStringLiteral("m"), QLatin1String(motivo)},
                  {QStringLiteral("b"), banda ? QVariant(QLatin1String(banda)) : QVariant()}});
    }
    // "A" classifies half A (or the whole carcass), "B" half B, "AB" both halves in one write.
    void classify(int record, const char* halves) {
        // halves must contain A or B: with neither, the SET list is empty and the UPDATE is not
        // valid SQL. Flags are only set to 1 here; undoing a classification is left to reverse().
        const QString h = QLatin1String(halves);
        QStringList set;
        if (h.contains(QLatin1Char('A')))
            set << QStringLiteral("CLASSIFICADO = 1");
        if (h.contains(QLatin1Char('B')))
            set << QStringLiteral("CLASSIFICADO_BANDA_B = 1");
        c().exec(QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET %1 WHERE ID_REGISTRO_ABATE = "
                                ":r")
                     .arg(set.join(QStringLiteral(", "))),
                 {{QStringLiteral("r"), record}});
    }
    void reverse(int record, const char* banda) {
        // The procedure takes the same half names as classify(), so "AB" reverses both halves in
        // one call.
        c().callProcedure(
            QStringLiteral("ZELTA_PEC.PKG_REGISTRO_ABATE.ESTORNAR_CLASSIFICACAO_FINAL"),
            {{QStringLiteral("p_id_registro_abate"), record},
             {QStringLiteral("p_banda"), QLatin1String(banda)}});
    }
    // "A <CLASSFINAL>/<FINAL> B <CLASSFINAL_B>/<FINAL_B>" by SIGLA, "-" for empty.
    QString destinations(int record) {
        db::Query q(c());
        q.prepare(QStringLiteral(
            "SELECT PROCEDENCIA_CLASSFINAL, PROCEDENCIA_FINAL, PROCEDENCIA_CLASSFINAL_B, "
            "PROCEDENCIA_FINAL_B FROM ZELTA_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = :r"));
        q.bind(QStringLiteral("r"), record);
        q.exec();
        // A missing row gives a text that matches no expected value, so the comparison fails with
        // a readable reason.
        if (!q.next())
            return QStringLiteral("no record");
        const auto name = [&](int column) {
            const QVariant v = q.value(column);
            // An id that SetUp did not create is printed as its number, so a failed comparison
            // still shows what the database stored.
            return v.isNull() ? QStringLiteral("-") : sigla_.value(v.toInt(), v.toString());
        };
        return QStringLiteral("A %1/%2 B %3/%4").arg(name(0), name(1), name(2), name(3));
    }

  private:
    std::optional<PlantBuilder> builder_;
    QHash<QString, int> id_;
    // The inverse of id_, filled in the same loop; both must hold the same destinations.
    QHash<int, QString> sigla_;
    int lot_ = 0;
    // Last history key used. It restarts at 0 in each test, because gtest builds a new fixture for
    // every one.
    int notes_ = 0;
};

TEST_P(FinalDestinationTest, AClassifiedHalfStartsFromItsDestinationAndMovesDownByItsReasons) {
    struct Note {
        const char* motivo;
        const char* banda;
    };
    // A destination column the record has before it is classified.
    struct Given {
        const char* column;
        const char* sigla;
    };
    // PH takes half A from HIL to UE, and CONT takes it on from UE to CHN. HEMAT has rules for
    // both HIL and UE and covers the same distance alone. SANG disqualifies IND, but no lower
    // grade exists, so the half stays.
    const struct Case {
        const char* name;
        std::vector<Given> given;
        std::vector<Note> notes;  // written before the classification
        const char* halves;
        // When true, the row arrives with both flags at 1, classify() is not called and halves is
        // not read.
        bool insertedClassified;
        const char* expected;
    } cases[] = {
        {"nothing noted: the lot's destination", {}, {}, "A", false, "A HIL/HIL B -/-"},
        {"a reason of half A moves only half A",
         {},
         {{"PH", "A"}},
         "AB",
         false,
         "A UE/UE B HIL/HIL"},
        {"two reasons chain past the inactive and the non-market grade",
         {},
         {{"PH", "A"}, {"CONT", "A"}},
         "A",
         false,
         "A CHN/CHN B -/-"},
        {"one reason that disqualifies two grades",
         {},
         {{"HEMAT", "B"}},
         "AB",
         false,
         "A HIL/HIL B CHN/CHN"},
        {"a whole-carcass entry concerns both halves",
         {},
         {{"PH", "AB"}},
         "AB",
         false,
         "A UE/UE B UE/UE"},
        {"an entry without a half concerns both",
         {},
         {{"PH", nullptr}},
         "AB",
         false,
         "A UE/UE B UE/UE"},
        {"a reason noted that does not disqualify",
         {},
         {{"OBS", "A"}},
         "A",
         false,
         "A HIL/HIL B -/-"},
        {"the half's own final destination comes before the lot's",
         {{"PROCEDENCIA_FINAL", "UE"}, {"PROCEDENCIA_FINAL_B", "MI"}},
         {{"CONT", "A"}},
         "AB",
         false,
         "A CHN/CHN B MI/MI"},
        {"the lowest grade stays where it is",
         {{"PROCEDENCIA_FINAL", "IND"}},
         {{"SANG", "A"}},
         "A",
         false,
         "A IND/IND B -/-"},
        {"a row inserted classified, with a chamber destination of its own",
         {{"PROCEDENCIA_CLASSFINAL_B", "UE"}},
         {{"CONT", "B"}},
         "AB",
         true,
         "A HIL/HIL B CHN/CHN"},
    };
    int sequence = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ++sequence;
        PlantBuilder::Columns columns;
        for (const Given& g : k.given)
            columns.insert(QLatin1String(g.column), destination(g.sigla));
        // The key is chosen here, not by the builder, because the notes are written first and must
        // already name the record.
        const int record = 100 + sequence;
        // The notes go in before the carcass so that a row inserted already classified finds its
        // reasons at the INSERT; no later UPDATE follows that could pick them up.
        for (const Note& n : k.notes)
            note(record, n.motivo, n.banda);
        if (k.insertedClassified) {
            columns.insert(QStringLiteral("CLASSIFICADO"), 1);
            columns.insert(QStringLiteral("CLASSIFICADO_BANDA_B"), 1);
        }
        columns.insert(QStringLiteral("ID_REGISTRO_ABATE"), record);
        carcass(sequence, columns);
        if (!k.insertedClassified)
            classify(record, k.halves);
        EXPECT_EQ(destinations(record), QLatin1String(k.expected));
    }
}

TEST_P(FinalDestinationTest, EntriesWrittenAfterTheClassificationMoveTheHalvesTheyName) {
    const int record = carcass(1);
    classify(record, "A");
    note(record, "PH", "A");
    EXPECT_EQ(destinations(record), QStringLiteral("A UE/UE B -/-"));
    // CONT has a rule for UE only, so it moves the half because PH has already brought it there.
    note(record, "CONT", "A");
    EXPECT_EQ(destinations(record), QStringLiteral("A CHN/CHN B -/-"));

    // Half B is not classified yet: its entry waits for it and leaves half A alone.
    note(record, "PH", "B");
    EXPECT_EQ(destinations(record), QStringLiteral("A CHN/CHN B -/-"));
    classify(record, "B");
    // Only half B's own PH counts, one step from HIL to UE. Had half A's CONT counted too, half B
    // would stand at CHN.
    EXPECT_EQ(destinations(record), QStringLiteral("A CHN/CHN B UE/UE"));
    // Half B is at UE, so HEMAT's rule for HIL no longer matters and its rule for UE moves the
    // half one step, to CHN.
    note(record, "HEMAT", "B");
    EXPECT_EQ(destinations(record), QStringLiteral("A CHN/CHN B CHN/CHN"));
}

TEST_P(FinalDestinationTest, ReversalEmptiesTheChamberDestinationAndKeepsTheFinalOne) {
    const int record = carcass(1);
    note(record, "PH", "A");
    classify(record, "AB");
    // Fatal, because the steps below only make sense from this starting state.
    ASSERT_EQ(destinations(record), QStringLiteral("A UE/UE B HIL/HIL"));

    reverse(record, "A");
    EXPECT_EQ(destinations(record), QStringLiteral("A -/UE B HIL/HIL"));
    // Classified again, the half comes back to the same destination, not one grade lower.
    classify(record, "A");
    // The new classification starts from the final destination UE that the reversal kept. PH has a
    // rule for HIL only, so it moves nothing this time.
    EXPECT_EQ(destinations(record), QStringLiteral("A UE/UE B HIL/HIL"));

    reverse(record, "AB");
    // Each half keeps its own final destination, UE and HIL, though both are reversed together.
    EXPECT_EQ(destinations(record), QStringLiteral("A -/UE B -/HIL"));
}

INSTANTIATE_ON_BOTH_BACKENDS(FinalDestinationTest);

}  // namespace
