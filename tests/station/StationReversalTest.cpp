// "Estornar" on a small plant working per half: which half it offers, what the operator is asked
// and what the database undoes.

#include <gtest/gtest.h>

#include "PlantBuilder.h"
#include "RecordingView.h"
#include "TestPlant.h"
#include "db/Database.h"
#include "db/Query.h"
#include "station/CarcassInHand.h"
#include "station/ConnectionWatch.h"
#include "station/StationContext.h"
#include "station/StationDropDowns.h"
#include "station/StationMessages.h"
#include "station/StationParameters.h"
#include "station/StationRefresh.h"
#include "station/StationReversal.h"

namespace {

using Columns = PlantBuilder::Columns;

// Compared letter by letter with the question the operator sees, so a change of wording at the
// station has to be made here too.
const QString kPergunta = QStringLiteral("Confirma o Estorno da Última Classificação realizada ?");

// Runs the real reversal with its real helpers against the plant's database; only the screen is
// replaced. One RecordingView plays every part of it: it gives the answers queued in confirmations
// and keeps questions, messages, the recent list and the focus for the test to look at. Each test
// classifies carcasses, calls reverse() and then checks both the view and the stored record.
class StationReversalTest : public PlantTest {
  protected:
    void SetUp() override {
        PlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        b = std::make_unique<PlantBuilder>(plant().owner());
        b->company();
        // This has to be written before readStationParameters runs below, because the context
        // keeps the values read at that moment.
        b->parameters({{QStringLiteral("UTILIZA_DESCLASSIFICACAO_BANDA"), 1}});
        lot = b->lot();
        ctx = std::make_unique<StationContext>(plant().owner());
        ctx->empresa = PlantBuilder::kCompany;
        ctx->dataAbate = b->day().startOfDay();
        ctx->parametros = station::readStationParameters(plant().owner(), ctx->empresa);
        refresh = std::make_unique<StationRefresh>(
            *ctx, StationRefresh::Screen{view, view, view, view, view});
        dropDowns = std::make_unique<StationDropDowns>(*ctx, carcass, view, view, view);
        connection = std::make_unique<ConnectionWatch>(plant().owner(), view);
        // The reversal is built last, since it needs the other helpers. They are declared before
        // it as members and so are destroyed after it.
        reversal = std::make_unique<StationReversal>(*ctx, view, *refresh, *dropDowns, messages,
                                                     *connection);
    }
    QDateTime at(int hour, int minute) const { return QDateTime(b->day(), QTime(hour, minute)); }
    // A carcass whose half A (and B, when given a time) was classified at this kind of station.
    int classified(int sequence, const QDateTime& a, const QDateTime& bHalf = {},
                   const Columns& columns = {}) {
        Columns c{{QStringLiteral("ID_LOTE_ABATE"), lot},
                  {QStringLiteral("CLASSIFICADO"), 1},
                  {QStringLiteral("DATA_CLASSIFICACAO"), a},
                  {QStringLiteral("USUARIO_CLASSIFICACAO"), QStringLiteral("OPERADOR")}};
        if (bHalf.isValid()) {
            c.insert(QStringLiteral("CLASSIFICADO_BANDA_B"), 1);
            c.insert(QStringLiteral("DATA_CLASS_BANDA_B"), bHalf);
            c.insert(QStringLiteral("USUARIO_CLASS_BANDA_B"), QStringLiteral("OPERADOR"));
        }
        c.insert(columns);
        return b->carcass(sequence, c);
    }
    // "A", "B", "AB" for the halves of the carcass still classified; "" for none.
    QString classifiedHalves(int registro) {
        // Asks the database and not the view. COALESCE makes a flag that is NULL read the same as
        // 0, so a half never classified and a reversed one look alike here.
        db::Query q(plant().owner());
        q.prepare(
            QStringLiteral("SELECT COALESCE(CLASSIFICADO, 0), COALESCE(CLASSIFICADO_BANDA_B, "
                           "0) FROM ZELTA_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = :r"));
        q.bind(QStringLiteral("r"), registro).exec();
        EXPECT_TRUE(q.next());
        return QString(q.value(0).toInt() == 1 ? QStringLiteral("A") : QString()) +
               (q.value(1).toInt() == 1 ? QStringLiteral("B") : QString());
    }

    std::unique_ptr<PlantBuilder> b;
    int lot = 0;
    RecordingView view;
    CarcassInHand carcass;
    // Takes the view when it is constructed, so it must stay declared after it.
    StationMessages messages{view, view, view};
    std::unique_ptr<StationContext> ctx;
    std::unique_ptr<StationRefresh> refresh;
    std::unique_ptr<StationDropDowns> dropDowns;
    std::unique_ptr<ConnectionWatch> connection;
    std::unique_ptr<StationReversal> reversal;
};

// The halves of all carcasses form one series by time. Those on offer are 12 A and 11 A at 9:05,
// 10 B at 9:01 and 10 A at 9:00; three reversals take the first three and leave the last.
TEST_P(StationReversalTest, UndoesTheHalfClassifiedLastThenTheOneBefore) {
    const int primeiro = classified(10, at(9, 0), at(9, 1));
    const int empatado = classified(11, at(9, 5));
    const int ultimo = classified(12, at(9, 5));  // same time: the higher sequence goes first
    // Halves the station does not offer: one already weighed, one classified at a DIF station.
    const int pesado = classified(13, at(9, 0), at(9, 10));
    // At 9:10 its half B is later than any half the station offers, so it would be undone first if
    // weighed carcasses were not left out.
    b->weighing(pesado);
    const int dif = classified(14, at(9, 20), {}, {{QStringLiteral("CLASSIFICADO_DIF"), 1}});

    // One answer for each reversal, as each asks its own question.
    view.confirmations = {true, true, true};
    reversal->reverse();
    EXPECT_EQ(classifiedHalves(ultimo), QString());
    reversal->reverse();
    EXPECT_EQ(classifiedHalves(empatado), QString());
    reversal->reverse();
    EXPECT_EQ(classifiedHalves(primeiro), QStringLiteral("A"));
    EXPECT_EQ(view.questions, (QStringList{kPergunta, kPergunta, kPergunta}));
    EXPECT_EQ(classifiedHalves(pesado), QStringLiteral("AB"));
    EXPECT_EQ(classifiedHalves(dif), QStringLiteral("A"));
    // The lists show what is left, and the next read goes to the badge field.
    ASSERT_FALSE(view.recent.isEmpty());
    // Carcass 13 also has a half from 9:00 and a higher sequence, so 10 can only come first if
    // weighed carcasses are missing from the list as well.
    EXPECT_EQ(view.recent.first().sequencia, 10);
    EXPECT_EQ(view.recent.first().banda, station::Band(station::Band::A));
    EXPECT_EQ(view.focusedControl, StationControl::BadgeField);
}

TEST_P(StationReversalTest, ADeclinedReversalChangesNothing) {
    const int registro = classified(10, at(9, 0), at(9, 1));
    // The question is still asked; only the answer stops the reversal.
    view.confirmations = {false};
    reversal->reverse();
    EXPECT_EQ(view.questions, QStringList{kPergunta});
    EXPECT_EQ(classifiedHalves(registro), QStringLiteral("AB"));
    // Declining is an ordinary choice, so the operator is told nothing about it.
    EXPECT_TRUE(view.messages.empty());
}

TEST_P(StationReversalTest, NothingToReverseIsSaid) {
    reversal->reverse();
    // With nothing to undo, the operator gets the message without being asked to confirm first.
    EXPECT_TRUE(view.questions.isEmpty());
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages.front().text,
              QStringLiteral("Atenção! Não existem classificações a serem estornadas!"));
    EXPECT_EQ(view.messages.front().fontSize, 12);
}

// B is undone as the later half. Its flag must be 0 and its date NULL, or traces of the undone
// classification would remain on the record.
TEST_P(StationReversalTest, AReversedHalfCanBeClassifiedAgain) {
    const int registro = classified(10, at(9, 0), at(9, 1));
    view.confirmations = {true};
    reversal->reverse();
    EXPECT_EQ(classifiedHalves(registro), QStringLiteral("A"));
    // The half B is open again: the save's record lookup finds it by its badge.
    EXPECT_EQ(db::scalar(plant().owner(),
                         QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE "
                                        "ID_REGISTRO_ABATE = :r AND CLASSIFICADO_BANDA_B = 0 AND "
                                        "DATA_CLASS_BANDA_B IS NULL"),
                         {{QStringLiteral("r"), registro}})
                  .toInt(),
              1);
}

TEST_P(StationReversalTest, AFailedReversalIsToldAndLeavesTheHalfClassifiedAndListed) {
    // The carcass is written before the trigger exists, so the refusal meets only the update made
    // by the reversal.
    const int registro = classified(10, at(9, 0), at(9, 1));
    // The database refuses to change the record, as a lock or a rule of its own would.
    if (GetParam() == TestBackend::Postgres) {
        // PostgreSQL keeps the body of a trigger in a function, so that has to be created first.
        plant().owner().exec(QStringLiteral(
            "CREATE FUNCTION zelta_pec.trava_registro() RETURNS trigger LANGUAGE plpgsql AS "
            "$$BEGIN RAISE EXCEPTION 'registro travado pela auditoria'; END$$"));
        plant().owner().exec(QStringLiteral(
            "CREATE TRIGGER tg_trava_registro BEFORE UPDATE ON zelta_pec.registro_abate "
            "FOR EACH ROW EXECUTE FUNCTION zelta_pec.trava_registro()"));
    } else {
        // SQLite takes the schema on the trigger's name and the table name without one.
        // RAISE(ABORT) makes the update fail with the same text as on the other database.
        plant().owner().exec(QStringLiteral(
            "CREATE TRIGGER ZELTA_PEC.TG_TRAVA_REGISTRO BEFORE UPDATE ON REGISTRO_ABATE "
            "BEGIN SELECT RAISE(ABORT, 'registro travado pela auditoria'); END"));
    }
    view.confirmations = {true};
    // Emptied so that entries found afterwards can only come from a read made during the reversal.
    view.recent.clear();
    reversal->reverse();
    EXPECT_EQ(classifiedHalves(registro), QStringLiteral("AB"));
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages.front().kind, QStringLiteral("error"));
    // The database's own text has to reach the operator, as it alone tells why the record could
    // not be changed.
    EXPECT_TRUE(view.messages.front().text.contains(QStringLiteral("registro travado")))
        << view.messages.front().text.toStdString();
    // The list was read again after the failure and still offers the same half.
    ASSERT_FALSE(view.recent.isEmpty());
    EXPECT_EQ(view.recent.first().sequencia, 10);
    // Half B at 9:01 is still the latest classification, so the next attempt would offer it again.
    EXPECT_EQ(view.recent.first().banda, station::Band(station::Band::B));
    EXPECT_EQ(view.focusedControl, StationControl::BadgeField);
}

INSTANTIATE_ON_BOTH_BACKENDS(StationReversalTest);

}  // namespace
