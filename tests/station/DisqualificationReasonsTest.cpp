// The disqualification reason dialog's logic through a fake window: the reasons it offers, the
// ticks kept while the texts switch, the history entries the reasons chosen give every half in
// the address (written by the save, not the dialog), and the follow-up question when none is
// due.
#include <functional>
#include <memory>
#include <vector>

#include "FakeReasonView.h"
#include "PlantBuilder.h"
#include "SessionPlantTest.h"
#include "db/Database.h"
#include "db/Query.h"
#include "station/DisqualificationReasons.h"

namespace {

const QDate kDia(2026, 3, 2);
constexpr int kEndereco = 10;
const QString kNothingTicked = QStringLiteral("Nenhum motivo selecionado! Por favor, verifique!");
const QString kAnotherReason = QStringLiteral(
    "Carcaça não foi rebaixada para a procedência de origem MI, deseja informar outro motivo ? ");

QVariant null() {
    return QVariant(QMetaType(QMetaType::Int));
}

class DisqualificationReasonsTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        build = std::make_unique<PlantBuilder>(owner(), kDia);
        // UE and CN are the destinations of priority 2, MI the one of priority 3.
        const int ue = build->destination("UE", {{"PRIORIDADE", 2}});
        const int cn = build->destination("CN", {{"PRIORIDADE", 2}});
        const int mi = build->destination("MI", {{"PRIORIDADE", 3}});
        reason("HEMAT", "HEMATOMA NA CARCACA EXTENSO");
        reason("CONTUS", "CONTUSAO", {{"ATIVO", null()}});  // never given ATIVO: in use
        reason("OSSO", "FRATURA");
        reason("PH", "PH ACIMA DE 6");
        reason("GORDURA", "GORDURA EXCESSIVA");
        reason("OCULTO", "SO NA CLASSIFICACAO", {{"VISIB_ENDERECAMENTO", 0}});
        reason("VELHO", "MOTIVO ANTIGO", {{"ATIVO", 0}});
        reason("BRANDO", "NAO REBAIXA");
        for (const char* motivo : {"HEMAT", "CONTUS", "PH", "OCULTO", "VELHO"})
            downgrade(ue, motivo);
        downgrade(ue, "BRANDO", 0);
        downgrade(cn, "OSSO");
        // PH downgrades MI as well: it is MI's question, not UE's.
        downgrade(mi, "PH");
        downgrade(mi, "GORDURA");

        // In address 10 on the day: half A of 1, half B of 2, half A of 3 (the one being
        // saved). Not in it: 2's half A (address 11), a record without its destination, one of
        // the day before, a half B without its destination.
        r1 = build->carcass(
            1, {{"ID_ENDERECO_ALMOXARIFADO", kEndereco}, {"PROCEDENCIA_CLASSFINAL", ue}});
        r2 = build->carcass(2, {{"ID_ENDERECO_ALMOXARIFADO", 11},
                                {"PROCEDENCIA_CLASSFINAL", ue},
                                {"ID_ENDERECO_ALMOXARIFADO_B", kEndereco},
                                {"PROCEDENCIA_CLASSFINAL_B", ue}});
        r3 = build->carcass(
            3, {{"ID_ENDERECO_ALMOXARIFADO", kEndereco}, {"PROCEDENCIA_CLASSFINAL", mi}});
        build->carcass(4, {{"ID_ENDERECO_ALMOXARIFADO", kEndereco}});
        build->carcass(5, {{"ID_ENDERECO_ALMOXARIFADO", kEndereco},
                           {"PROCEDENCIA_CLASSFINAL", ue},
                           {"DATA_ABATE", kDia.addDays(-1).startOfDay()}});
        build->carcass(6, {{"ID_ENDERECO_ALMOXARIFADO_B", kEndereco}});
    }

    db::Database& owner() { return plant().owner(); }

    void reason(const QString& sigla, const QString& descricao,
                const PlantBuilder::Columns& columns = {}) {
        PlantBuilder::Columns row{{"ID_MOTIVO_DESCLASSIFICACAO", ++reasons},
                                  {"SIGLA", sigla},
                                  {"DESCRICAO", descricao},
                                  {"ATIVO", 1},
                                  {"VISIB_ENDERECAMENTO", 1}};
        row.insert(columns);
        build->row("ZELTA_PEC.MOTIVO_DESCLASSIFICACAO", row);
    }
    void downgrade(int destino, const QString& motivo, int desclassifica = 1) {
        build->row("ZELTA_PEC.DESTINO_ABATE_MOTIVO", {{"ID_DESTINO_ABATE_MOTIVO", ++rules},
                                                      {"ID_DESTINO_ABATE", destino},
                                                      {"MOTIVO_DESCLASSIFICACAO", motivo},
                                                      {"DESCLASSIFICA", desclassifica}});
    }
    // An entry written before the dialog opened.
    void entry(int registro, const QString& motivo, const QString& banda) {
        build->row("ZELTA_PEC.HISTORICO_ANOMALIA", {{"ID_HISTORICO_ANOMALIA", 1000 + ++entries},
                                                    {"ID_REGISTRO_ABATE", registro},
                                                    {"RESULTADO_CLASSIFICACAO", "NE"},
                                                    {"MOTIVO_DESCLASSIFICACAO", motivo},
                                                    {"PONTO_CONTROLE", "FIN"},
                                                    {"BANDA", banda}});
    }

    // Half A of record 3 stored in address 10, checked against UE.
    ReasonRequest request() const {
        ReasonRequest r;
        r.prioridade = 2;
        r.siglaDestino = QStringLiteral("UE");
        r.dataAbate = kDia;
        r.endereco = kEndereco;
        r.registro = r3;
        r.banda = station::Band::A;
        r.siglaMenorPrioridade = QStringLiteral("MI");
        return r;
    }
    // The dialog shown on the fake window.
    std::unique_ptr<DisqualificationReasons> shown(const ReasonRequest& r) {
        auto dialog = std::make_unique<DisqualificationReasons>(c(), r);
        dialog->attach(view);
        dialog->shown();
        return dialog;
    }

    // Entries written by the dialog as "record reason band point result", in key order.
    QStringList written(db::Database& on) {
        db::Query q(on);
        q.prepare(QStringLiteral(
            "SELECT ID_REGISTRO_ABATE, MOTIVO_DESCLASSIFICACAO, BANDA, PONTO_CONTROLE, "
            "RESULTADO_CLASSIFICACAO FROM ZELTA_PEC.HISTORICO_ANOMALIA "
            "WHERE ID_HISTORICO_ANOMALIA < 1000 ORDER BY ID_HISTORICO_ANOMALIA"));
        q.exec();
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString());
        return out;
    }
    QStringList written() { return written(owner()); }

    std::unique_ptr<PlantBuilder> build;
    FakeReasonView view;
    int r1 = 0, r2 = 0, r3 = 0;
    int reasons = 0, rules = 0, entries = 0;
};

TEST_P(DisqualificationReasonsTest, OffersTheReasonsOfThePriorityThatDowngradeNoHigherOne) {
    struct Case {
        double prioridade;
        QStringList codes;
    };
    const std::vector<Case> cases = {
        // Not OCULTO (not for addressing), VELHO (inactive), BRANDO (does not downgrade), PH
        // (downgrades MI, of a higher priority).
        {2, {"CONTUS", "HEMAT", "OSSO"}},
        {3, {"GORDURA", "PH"}},
        {1, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "priority " << k.prioridade);
        ReasonRequest r = request();
        r.prioridade = k.prioridade;
        view = FakeReasonView{};
        const auto dialog = shown(r);
        EXPECT_EQ(view.items, k.codes);
        EXPECT_EQ(view.ticks, k.codes.isEmpty() ? QList<int>{} : QList<int>{0})
            << "the first reason comes ticked";
        EXPECT_FALSE(dialog->confirmed());
    }
    // With nothing offered nothing can be ticked: OK says so and the dialog stays.
    view = FakeReasonView{};
    ReasonRequest none = request();
    none.prioridade = 1;
    const auto empty = shown(none);
    empty->ok();
    EXPECT_EQ(view.messages, QStringList{kNothingTicked});
    EXPECT_FALSE(view.closed);
    EXPECT_FALSE(empty->confirmed());
    EXPECT_TRUE(view.questions.isEmpty());
}

TEST_P(DisqualificationReasonsTest, TicksSurviveTheListOpeningAndClosingWhileTheTextsSwitch) {
    const auto dialog = shown(request());
    const QStringList codes{"CONTUS", "HEMAT", "OSSO"};
    const QStringList descriptions{"CONTUSAO", "HEMATOMA NA CARCACA ", "FRATURA"};
    ASSERT_EQ(view.items, codes);

    dialog->listOpening();
    EXPECT_EQ(view.items, descriptions) << "the open list reads the first 20 characters";
    EXPECT_EQ(view.ticks, QList<int>{0});
    // In the open list the operator unticks the first reason and ticks the other two.
    view.ticks = {1, 2};
    dialog->listClosing();
    EXPECT_EQ(view.items, codes);
    EXPECT_EQ(view.ticks, (QList<int>{1, 2}));
    dialog->listOpening();
    EXPECT_EQ(view.items, descriptions);
    EXPECT_EQ(view.ticks, (QList<int>{1, 2}));
    dialog->listClosing();

    // OSSO does not downgrade UE: only HEMAT is written.
    dialog->ok();
    EXPECT_TRUE(dialog->confirmed());
    EXPECT_TRUE(view.closed);
    reasonEntries(owner(), request(), dialog->chosen(), true);
    EXPECT_EQ(written(), (QStringList{"1 HEMAT A FIN NE", "2 HEMAT B FIN NE", "3 HEMAT A FIN NE"}));
}

TEST_P(DisqualificationReasonsTest, EveryHalfInTheAddressGetsEachTickedReasonWithItsBand) {
    struct Case {
        const char* what;
        int registro;  // 0: a record not yet in the address
        station::Band banda;
        QStringList entries;
    };
    const std::vector<Case> cases = {
        {"three halves, two reasons",
         3,
         station::Band::A,
         {"1 CONTUS A FIN NE", "1 HEMAT A FIN NE", "2 CONTUS B FIN NE", "2 HEMAT B FIN NE",
          "3 CONTUS A FIN NE", "3 HEMAT A FIN NE"}},
        // The half being saved counts even before its address and destination read back.
        {"the saved half besides",
         0,
         station::Band::B,
         {"1 CONTUS A FIN NE", "1 HEMAT A FIN NE", "2 CONTUS B FIN NE", "2 HEMAT B FIN NE",
          "3 CONTUS A FIN NE", "3 HEMAT A FIN NE", "7 CONTUS B FIN NE", "7 HEMAT B FIN NE"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        owner().exec(QStringLiteral("DELETE FROM ZELTA_PEC.HISTORICO_ANOMALIA"));
        ReasonRequest r = request();
        r.registro = k.registro ? k.registro : build->carcass(7);
        r.banda = k.banda;
        view = FakeReasonView{};
        const auto dialog = shown(r);
        view.ticks = {0, 1};
        dialog->ok();
        EXPECT_TRUE(written().isEmpty()) << "the dialog writes nothing";
        EXPECT_TRUE(dialog->confirmed());
        EXPECT_TRUE(view.closed);
        EXPECT_EQ(reasonEntries(owner(), r, dialog->chosen(), true), k.entries.size());
        EXPECT_EQ(written(), k.entries);
        EXPECT_TRUE(view.questions.isEmpty());
        EXPECT_TRUE(view.messages.isEmpty());
    }
}

TEST_P(DisqualificationReasonsTest, AHalfNeverGetsTheSameReasonTwiceForItsBand) {
    entry(r1, "HEMAT", "A");
    entry(r2, "HEMAT", "A");  // another band than the half in the address
    const auto dialog = shown(request());
    view.ticks = {0, 1};
    dialog->ok();
    EXPECT_TRUE(dialog->confirmed());
    reasonEntries(owner(), request(), dialog->chosen(), true);
    EXPECT_EQ(written(), (QStringList{"1 CONTUS A FIN NE", "2 CONTUS B FIN NE", "2 HEMAT B FIN NE",
                                      "3 CONTUS A FIN NE", "3 HEMAT A FIN NE"}));
}

TEST_P(DisqualificationReasonsTest, WithNoEntryWrittenAsksForAnotherReason) {
    struct Case {
        const char* what;
        QList<int> ticks;
        std::function<void()> meanwhile;  // after the dialog opened
    };
    const std::vector<Case> cases = {
        {"every half has the ticked reasons",
         {0, 1},
         [this] {
             for (const char* motivo : {"CONTUS", "HEMAT"}) {
                 entry(r1, motivo, "A");
                 entry(r2, motivo, "B");
                 entry(r3, motivo, "A");
             }
         }},
        {"the reason does not downgrade UE", {2}, [] {}},
        {"the reason was deactivated meanwhile",
         {0},
         [this] {
             owner().exec(
                 QStringLiteral("UPDATE ZELTA_PEC.MOTIVO_DESCLASSIFICACAO SET ATIVO = 0 "
                                "WHERE SIGLA = 'CONTUS'"));
         }},
    };
    for (const Case& k : cases) {
        for (const bool another : {true, false}) {
            SCOPED_TRACE(testing::Message() << k.what << (another ? ", another" : ", give up"));
            owner().exec(QStringLiteral("DELETE FROM ZELTA_PEC.HISTORICO_ANOMALIA"));
            owner().exec(
                QStringLiteral("UPDATE ZELTA_PEC.MOTIVO_DESCLASSIFICACAO SET ATIVO = "
                               "NULL WHERE SIGLA = 'CONTUS'"));
            view = FakeReasonView{};
            const auto dialog = shown(request());
            k.meanwhile();
            view.ticks = k.ticks;
            view.answers = {another};
            dialog->ok();
            EXPECT_TRUE(written().isEmpty());
            EXPECT_EQ(view.questions, QStringList{kAnotherReason});
            EXPECT_FALSE(dialog->confirmed());
            EXPECT_EQ(view.closed, !another);
            EXPECT_EQ(view.focused, another ? 1 : 0) << "another reason: back to the box";
        }
    }
}

TEST_P(DisqualificationReasonsTest, CancelWritesNothing) {
    const auto dialog = shown(request());
    view.ticks = {0, 1};
    dialog->cancel();
    EXPECT_TRUE(view.closed);
    EXPECT_FALSE(dialog->confirmed());
    EXPECT_TRUE(written().isEmpty());
    EXPECT_TRUE(view.questions.isEmpty());
}

// The dialog runs with no transaction open and writes nothing; the save writes the entries of
// the reasons chosen on its connection, inside its transaction.
TEST_P(DisqualificationReasonsTest, TheEntriesAreTheSavesToCommitOrRollBack) {
    const auto dialog = shown(request());
    dialog->ok();
    ASSERT_TRUE(dialog->confirmed());
    EXPECT_EQ(dialog->chosen(), QStringList{QStringLiteral("CONTUS")});
    EXPECT_TRUE(written().isEmpty());
    {
        db::Transaction save(c());
        EXPECT_EQ(reasonEntries(c(), request(), dialog->chosen(), true), 3);
        EXPECT_EQ(written(c()).size(), 3) << "written on the save's connection";
    }
    EXPECT_TRUE(written().isEmpty()) << "rolled back with the save";
}

INSTANTIATE_ON_BOTH_BACKENDS(DisqualificationReasonsTest);

}  // namespace
