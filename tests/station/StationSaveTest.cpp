// The save on a small plant: what one read of a badge stores, what a refusal leaves behind
// (nothing), and how the halves of a carcass follow each other.
#include <QFile>
#include <QUuid>
#include <future>
#include <thread>

#include "FakeReasonView.h"
#include "StationFixture.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "station/WeighingClaim.h"
#include "station/WeighingLink.h"
#include "tools/printer-sim/PrinterSimulator.h"

namespace {

class StationSaveTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The lists the operator classifies from.
        mercadoInterno = build->typification(QStringLiteral("MERCADO INTERNO"));
        china = build->typification(QStringLiteral("EXPORTACAO CHINA"));
        const int mediana = build->quality(QStringLiteral("3 - MEDIANA"));
        const int convexa = build->conformation(QStringLiteral("CONVEXA"));
        doisDentes = build->age(QStringLiteral("2 DENTES"), 13, 24);
        quatroDentes = build->age(QStringLiteral("4 DENTES"), 25, 36);
        hematoma = build->occurrence(QStringLiteral("01"), QStringLiteral("HEMATOMA"));
        contaminacao = build->occurrence(QStringLiteral("02"), QStringLiteral("CONTAMINACAO"));
        // The lot goes to the European market, which a carcass loses when the animal's
        // document disproves the age chosen for it; the company allows two months either side
        // of an age band.
        europa = build->destination(QStringLiteral("UE"));
        build->disqualificationReason(QStringLiteral("I#D.I.A."));
        build->destinationRule(europa, QStringLiteral("I#D.I.A."));
        exec(QStringLiteral("UPDATE ZELTA_PEC.LOTE_ABATE SET ID_DESTINO_ABATE = %1").arg(europa));
        exec(
            "UPDATE ZELTA_PEC.PARAMETROS SET TOLERANCIA_MES = 2, "
            "UTILIZA_TOLERANCIA_DESCL_IDADE = 1");
        // Carcass 60 was classified and weighed at seven: an ox for the home market, medium
        // finish, convex, four teeth. The station starts from its classification.
        build->weighing(classified(60, at(7, 0),
                                   {{"ID_TIPIFICACAO", mercadoInterno},
                                    {"ID_TIPIFICACAO_B", mercadoInterno},
                                    {"ID_QUALIDADE", mediana},
                                    {"ID_QUALIDADE_B", mediana},
                                    {"ID_TIPIFICACAO_CARCACA", convexa},
                                    {"ID_IDADE", quatroDentes}}),
                        {{"ID_CARCACA_PESAGEM", 60}, {"ID_LOTE_ABATE", lot}});
        // Carcasses 61 to 64 wait: animals of two teeth whose documents say they were born
        // twenty months ago. The scale weighed them in that order and chose each a rail; its
        // weighings wait in the lot for the records the station links them to. Documents and
        // weighings are keyed by the sequence they were made for.
        for (int sequence = 61; sequence <= 64; ++sequence) {
            build->document(kToday.addMonths(-20), {{"ID_DIA", sequence}});
            carcass(sequence, {{"ID_DIA", sequence}, {"ID_IDADE", doisDentes}});
            build->lotWeighing(lot, {{"ID_CARCACA_PESAGEM", sequence},
                                     {"ID_ENDERECO_ALMOXARIFADO", 100 + sequence}});
        }
    }

    void startSaving() { start(Saves::Stored); }
    QString today() const { return kToday.toString(QStringLiteral("ddMMyyyy")); }
    // A badge read by the serial reader with the badge field focused, as on the line.
    void read(const QString& badge) {
        view.focusedControl = StationControl::BadgeField;
        station->serialPacket(badge);
    }
    QVariant column(const char* name, int sequence) {
        return db::scalar(plant().owner(),
                          QStringLiteral("SELECT %1 FROM ZELTA_PEC.REGISTRO_ABATE WHERE "
                                         "SEQUENCIA_ABATE = :seq AND DATA_ABATE = :dia")
                              .arg(QString::fromLatin1(name)),
                          {{QStringLiteral("seq"), sequence},
                           {QStringLiteral("dia"), QDateTime(kToday, QTime(0, 0))}});
    }
    qlonglong count(const QString& sql) { return db::scalar(plant().owner(), sql).toLongLong(); }
    QVariant weighingColumn(const char* name, qlonglong id) {
        return db::scalar(plant().owner(),
                          QStringLiteral("SELECT %1 FROM ZELTA_PEC.CARCACA_PESAGEM WHERE "
                                         "ID_CARCACA_PESAGEM = :id")
                              .arg(QString::fromLatin1(name)),
                          {{QStringLiteral("id"), id}});
    }
    // Whether a second station could write the rows a save works on right now, without
    // waiting for this station's transaction.
    bool anotherStationCanWrite() {
        db::Database& other = plant().owner();
        other.exec(GetParam() == TestBackend::Sqlite ? QStringLiteral("PRAGMA busy_timeout = 100")
                                                     : QStringLiteral("SET lock_timeout = 100"));
        try {
            db::Transaction t(other);
            // Row locks on PostgreSQL; SQLite locks the whole file for any write. (A write of
            // the refused record itself would meet the trigger that refuses it.)
            other.exec(GetParam() == TestBackend::Sqlite
                           ? QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET IMPRIMIU = "
                                            "IMPRIMIU WHERE SEQUENCIA_ABATE <> 63")
                           : QStringLiteral("SELECT 1 FROM ZELTA_PEC.REGISTRO_ABATE FOR UPDATE"));
            other.exec(
                QStringLiteral("UPDATE ZELTA_PEC.CARCACA_PESAGEM SET PESO1 = PESO1 WHERE "
                               "ID_CARCACA_PESAGEM = 61"));
            return true;
        } catch (const db::DbError&) {
            return false;  // waited for the station's locks until the time-out
        }
    }
    QStringList messages() const {
        QStringList all;
        for (const ShownMessage& m : view.messages)
            all << m.text;
        return all;
    }

    int mercadoInterno = 0, china = 0;  // destinations (TIPIFICACAO_GADO)
    int doisDentes = 0, quatroDentes = 0;
    int hematoma = 0, contaminacao = 0;  // occurrences 01 and 02
    int europa = 0;                      // the lot's destination (DESTINO_ABATE)
};

TEST_P(StationSaveTest, HalfAThenHalfBAreStoredAndTheBadgeIsThenSpent) {
    startSaving();
    const qlonglong destino = station->parts().dropDowns.choices().destinos.key().toLongLong();
    ASSERT_EQ(destino, mercadoInterno);  // carcass 60's
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 1);
    EXPECT_EQ(column("ID_TIPIFICACAO", 61).toLongLong(), destino);
    EXPECT_EQ(column("ULTIMA_BANDA_CLASSIFICADA", 61).toString(), QStringLiteral("A"));
    EXPECT_EQ(column("ULTIMO_PONTO_ATUALIZADO", 61).toString(), QStringLiteral("FIN"));
    EXPECT_EQ(column("CRACHA", 61).toString(), QStringLiteral("0061/61"));
    EXPECT_EQ(column("ID_CARCACA_PESAGEM", 61).toLongLong(), 61);
    EXPECT_EQ(column("CLASSIFICADO_BANDA_B", 61).toInt(), 0);
    // The document says another age than the one chosen: the disagreement is on record.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.HISTORICO_ANOMALIA WHERE "
                                   "ID_REGISTRO_ABATE = 61 AND MOTIVO_DESCLASSIFICACAO = "
                                   "'I#D.I.A.' AND BANDA = 'A'")),
              1);
    EXPECT_TRUE(view.text(StationControl::BadgeField).isEmpty());
    EXPECT_EQ(view.beeps, 1);  // the OK sound, or the beep without its file

    // Half B with another destination leaves every column of half A as it was.
    station->parts().dropDowns.choices().destinos.locate(china);
    view.setText(StationControl::DestinationText,
                 station->parts().dropDowns.choices().destinos.text());
    read(QStringLiteral("0061") + today() + QStringLiteral("B"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(column("CLASSIFICADO_BANDA_B", 61).toInt(), 1);
    EXPECT_EQ(column("ID_TIPIFICACAO_B", 61).toLongLong(), china);
    EXPECT_EQ(column("ID_TIPIFICACAO", 61).toLongLong(), destino);
    EXPECT_EQ(column("ULTIMA_BANDA_CLASSIFICADA", 61).toString(), QStringLiteral("B"));
    EXPECT_FALSE(column("USUARIO_CLASS_BANDA_B", 61).toString().isEmpty());
    EXPECT_EQ(db::scalar(plant().owner(), QStringLiteral("SELECT ID_TIPIFICACAO_GADO_B FROM "
                                                         "ZELTA_PEC.CARCACA_PESAGEM WHERE "
                                                         "ID_CARCACA_PESAGEM = 61"))
                  .toLongLong(),
              china);

    read(QStringLiteral("0061") + today() + QStringLiteral("B"));
    EXPECT_EQ(view.lastMessage(), QStringLiteral("Crachá inexistente ou Já foi Lido ! "));
}

TEST_P(StationSaveTest, TheAgeRulesRunOnlyWhenTheAgeChangesAndAStoragePlanStoresNoAddress) {
    // The document disagrees with any band, but carcass 61 keeps its own age.
    exec("UPDATE ZELTA_PEC.DIA SET DATA_NASCIMENTO = :ontem WHERE ID_DIA = 61");
    startSaving();
    station->parts().dropDowns.choices().idades.locate(column("ID_IDADE", 61));
    view.setText(StationControl::AgeText, station->parts().dropDowns.choices().idades.text());
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.HISTORICO_ANOMALIA WHERE "
                                   "ID_REGISTRO_ABATE = 61")),
              0);
    // The scale's address reaches the record, unless the line follows a storage plan.
    EXPECT_FALSE(column("ID_ENDERECO_ALMOXARIFADO", 61).isNull());
    exec("UPDATE ZELTA_PCP.LINHA_PRODUCAO SET UTILIZA_PLANO_ARMAZENAGEM = 1");
    restart(Saves::Stored);
    read(QStringLiteral("0062") + today() + QStringLiteral("A"));
    EXPECT_EQ(column("CLASSIFICADO", 62).toInt(), 1);
    EXPECT_TRUE(column("ID_ENDERECO_ALMOXARIFADO", 62).isNull());
}

TEST_P(StationSaveTest, WholeCarcassWorkRefusesBadgesOfAHalf) {
    exec("UPDATE ZELTA_PEC.PARAMETROS SET UTILIZA_DESCLASSIFICACAO_BANDA = 0");
    startSaving();
    for (const char* band : {"A", "B"}) {
        view.messages.clear();
        view.setText(StationControl::BadgeField,
                     QStringLiteral("0061") + today() + QString::fromLatin1(band));
        station->save();
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Código de Barras Inválido!")}) << band;
    }
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA")), 2);

    read(QStringLiteral("0061") + today());
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 1);
    EXPECT_EQ(column("ULTIMA_BANDA_CLASSIFICADA", 61).toString(), QStringLiteral("AB"));
    EXPECT_EQ(column("CLASSIFICADO_BANDA_B", 61).toInt(), 0);
}

TEST_P(StationSaveTest, HalvesFollowTheirOrder) {
    exec("UPDATE ZELTA_PEC.PARAMETROS SET VALIDA_CLASSIF_FINAL_BANDA = 1");
    // Each half gets its final destination on the line before it reaches this station.
    exec(QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET PROCEDENCIA_FINAL = %1, "
                        "PROCEDENCIA_FINAL_B = %1")
             .arg(europa));
    startSaving();
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    ASSERT_EQ(column("CLASSIFICADO", 61).toInt(), 1)
        << messages().join(QLatin1Char('|')).toStdString();
    read(QStringLiteral("0062") + today() + QStringLiteral("A"));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral(
                              "Atenção! É necessário ler a Etiqueta Sequência 61 Banda \"B\"")}));
    EXPECT_EQ(view.messages.back().fontSize, 12);
    EXPECT_EQ(column("CLASSIFICADO", 62).toInt(), 0);
    EXPECT_EQ(
        count(QStringLiteral(
            "SELECT COUNT(*) FROM ZELTA_PEC.HISTORICO_ANOMALIA WHERE ID_REGISTRO_ABATE = 62")),
        0);
    view.messages.clear();
    read(QStringLiteral("0061") + today() + QStringLiteral("B"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(column("CLASSIFICADO_BANDA_B", 61).toInt(), 1);

    // A half B before its half A.
    read(QStringLiteral("0062") + today() + QStringLiteral("B"));
    EXPECT_EQ(
        messages(),
        (QStringList{QStringLiteral("Atenção! É necessário ler a Etiqueta da banda \"A\" desta "
                                    "Sequência de Abate")}));
}

TEST_P(StationSaveTest, ARefusalAfterAnomalyRowsLeavesNothingBehind) {
    // Out of the chosen band by the document, and no weighing this station may take in a
    // company that waits for the scale.
    exec("UPDATE ZELTA_PEC.DIA SET DATA_NASCIMENTO = :ontem WHERE ID_DIA = 61");
    exec("UPDATE ZELTA_PEC.PARAMETROS SET MODO_CLASSIFICACAO_FINAL = 2");
    exec("UPDATE ZELTA_PCP.PARAMETRO_BALANCA SET TERMINAL_DIF = NULL WHERE ESTACAO = :estacao");
    startSaving();
    const QVariant pesagem =
        db::scalar(plant().owner(),
                   QStringLiteral("SELECT ID_ESPECIE_GADO FROM ZELTA_PEC.CARCACA_PESAGEM WHERE "
                                  "ID_CARCACA_PESAGEM = 61"));
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Atenção! Aguarde a pesagem da carcaça ! "),
                                       QStringLiteral("Operation aborted")}));
    EXPECT_EQ(
        count(QStringLiteral(
            "SELECT COUNT(*) FROM ZELTA_PEC.HISTORICO_ANOMALIA WHERE ID_REGISTRO_ABATE = 61")),
        0);
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 0);
    EXPECT_EQ(column("CRACHA", 61).toString(), QStringLiteral("0061"));
    EXPECT_EQ(db::scalar(plant().owner(),
                         QStringLiteral("SELECT ID_ESPECIE_GADO FROM ZELTA_PEC.CARCACA_PESAGEM "
                                        "WHERE ID_CARCACA_PESAGEM = 61")),
              pesagem);
}

TEST_P(StationSaveTest, PendingOccurrencesAreStoredWithTheirHalf) {
    exec("UPDATE ZELTA_PEC.PARAMETROS SET UTILIZA_DESCLASSIFICACAO_BANDA = 0");
    startSaving();
    // With automatic printing off the read waits for F9, and the occurrences are noted.
    station->keyPressed({Qt::Key_F4, false, false, false, {}});
    read(QStringLiteral("0061") + today());
    for (const char* code : {"XF12-A", "XALT+F12-01", "XF12-B", "XALT+F12-02"})
        station->parts().commands.execute(QString::fromLatin1(code));
    ASSERT_EQ(station->parts().carcass.ocorrencias.size(), 2);
    view.setText(StationControl::BadgeField, QStringLiteral("0061") + today());
    station->keyPressed({Qt::Key_F9, false, false, false, {}});
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 1)
        << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE_OCORRENCIA "
                                   "WHERE ID_REGISTRO_ABATE = 61 AND ((ID_OCORRENCIA_QUALIDADE "
                                   "= %1 AND BANDA = 'A') OR (ID_OCORRENCIA_QUALIDADE = %2 AND "
                                   "BANDA = 'B'))")
                        .arg(hematoma)
                        .arg(contaminacao)),
              2);
    EXPECT_EQ(station->parts().carcass.ocorrencias.size(), 0);
}

TEST_P(StationSaveTest, ARecordTheDatabaseRefusesLeavesNothingAndHoldsNoLockWhileTold) {
    if (GetParam() == TestBackend::Sqlite) {
        exec(
            "CREATE TRIGGER ZELTA_PEC.RECUSA_63 BEFORE UPDATE ON REGISTRO_ABATE "
            "WHEN OLD.SEQUENCIA_ABATE = 63 BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END");
    } else {
        exec(
            "CREATE FUNCTION ZELTA_PEC.RECUSA_63() RETURNS trigger LANGUAGE plpgsql AS "
            "'BEGIN IF OLD.SEQUENCIA_ABATE = 63 THEN RAISE EXCEPTION ''registro bloqueado''; "
            "END IF; RETURN NEW; END'");
        exec(
            "CREATE TRIGGER RECUSA_63 BEFORE UPDATE ON ZELTA_PEC.REGISTRO_ABATE FOR EACH ROW "
            "EXECUTE FUNCTION ZELTA_PEC.RECUSA_63()");
    }
    // The document disagrees with the chosen age, so the rules write an anomaly row first.
    exec("UPDATE ZELTA_PEC.DIA SET DATA_NASCIMENTO = :ontem WHERE ID_DIA = 63");
    startSaving();
    const QVariant especieAntes = weighingColumn("ID_ESPECIE_GADO", 61);
    std::vector<bool> freeWhileTold;
    view.whileShowing = [&](const QString&) { freeWhileTold.push_back(anotherStationCanWrite()); };
    read(QStringLiteral("0063") + today() + QStringLiteral("A"));
    ASSERT_EQ(view.messages.size(), 1u) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(view.messages.front().text.contains(QStringLiteral("registro bloqueado")));
    EXPECT_TRUE(view.messages.front().autoClosing);
    EXPECT_EQ(freeWhileTold, std::vector<bool>{true}) << "the message came before the rollback";
    EXPECT_EQ(column("CLASSIFICADO", 63).toInt(), 0);
    // Nothing written for the record stays: no anomaly, the weighing as the scale left it.
    EXPECT_EQ(weighingColumn("ID_ESPECIE_GADO", 61), especieAntes);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.HISTORICO_ANOMALIA WHERE "
                                   "ID_REGISTRO_ABATE = 63")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE "
                                   "ID_CARCACA_PESAGEM = 61")),
              0);
    EXPECT_FALSE(QFile::exists(printedLabels));

    // A rule's refusal is told after the rollback as well.
    exec("UPDATE ZELTA_PEC.PARAMETROS SET MODO_CLASSIFICACAO_FINAL = 2");
    exec("UPDATE ZELTA_PCP.PARAMETRO_BALANCA SET TERMINAL_DIF = NULL WHERE ESTACAO = :estacao");
    restart(Saves::Stored);
    view.whileShowing = [&](const QString&) { freeWhileTold.push_back(anotherStationCanWrite()); };
    freeWhileTold.clear();
    read(QStringLiteral("0064") + today() + QStringLiteral("A"));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Atenção! Aguarde a pesagem da carcaça ! "),
                                       QStringLiteral("Operation aborted")}));
    EXPECT_EQ(freeWhileTold, (std::vector<bool>{true, true}));

    // The next carcass prints.
    exec("UPDATE ZELTA_PEC.PARAMETROS SET MODO_CLASSIFICACAO_FINAL = 0");
    exec("UPDATE ZELTA_PCP.PARAMETRO_BALANCA SET TERMINAL_DIF = 0 WHERE ESTACAO = :estacao");
    restart(Saves::Stored);
    read(QStringLiteral("0064") + today() + QStringLiteral("A"));
    EXPECT_EQ(column("CLASSIFICADO", 64).toInt(), 1);
    EXPECT_TRUE(QFile::exists(printedLabels));
}

TEST_P(StationSaveTest, AHalfKeepsTheWeighingItsRecordHolds) {
    startSaving();
    // Half B first (the half-order check is off): it takes the lot's oldest free weighing.
    read(QStringLiteral("0061") + today() + QStringLiteral("B"));
    ASSERT_EQ(messages(), QStringList());
    const qlonglong pesagem61 = column("ID_CARCACA_PESAGEM", 61).toLongLong();
    ASSERT_NE(pesagem61, 0);
    const QVariant proximaAntes = weighingColumn("ID_QUALIDADE_CARCACA", pesagem61 + 1);
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 1);
    EXPECT_EQ(column("ID_CARCACA_PESAGEM", 61).toLongLong(), pesagem61);
    EXPECT_EQ(weighingColumn("ID_QUALIDADE_CARCACA", pesagem61 + 1), proximaAntes)
        << "the next carcass's weighing got this one's classification";

    // A, A of the next carcass, then its B: each B finds its own record's weighing.
    read(QStringLiteral("0062") + today() + QStringLiteral("A"));
    read(QStringLiteral("0063") + today() + QStringLiteral("A"));
    read(QStringLiteral("0062") + today() + QStringLiteral("B"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(column("CLASSIFICADO_BANDA_B", 62).toInt(), 1);
    EXPECT_EQ(column("ID_CARCACA_PESAGEM", 62).toLongLong(), pesagem61 + 1);
    EXPECT_EQ(column("ID_CARCACA_PESAGEM", 63).toLongLong(), pesagem61 + 2);
}

TEST_P(StationSaveTest, AHiddenAgeFieldDoesNotReachTheWeighing) {
    exec("UPDATE ZELTA_PEC.PARAMETROS SET INFORMAR_IDADE_CLASSIF_FINAL = 0");
    startSaving();
    const qlonglong idade = column("ID_IDADE", 61).toLongLong();
    ASSERT_EQ(idade, doisDentes);
    // The hidden field still names another age, as after an earlier carcass.
    station->parts().dropDowns.choices().idades.locate(quatroDentes);
    view.setText(StationControl::AgeText, station->parts().dropDowns.choices().idades.text());
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    ASSERT_EQ(messages(), QStringList());
    EXPECT_EQ(column("ID_IDADE", 61).toLongLong(), idade);
    EXPECT_EQ(weighingColumn("ID_IDADE", column("ID_CARCACA_PESAGEM", 61).toInt()).toLongLong(),
              idade);
}

TEST_P(StationSaveTest, ACarcassNoSpeciesFitsIsRefusedAndKeepsItsSpecies) {
    exec(
        "UPDATE ZELTA_PEC.PARAMETROS SET INFORMA_GENERO_PRIMEIRO_PONTO = 1, "
        "CONFIRMAR_GENERO_CLAS_FINAL = 1");
    // An animal of a sex no species of the plant has.
    exec("UPDATE ZELTA_PEC.REGISTRO_ABATE SET SEXO = 'X' WHERE SEQUENCIA_ABATE = 61");
    startSaving();
    const QVariant especie = column("ID_ESPECIE", 61);
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    view.setText(StationControl::BadgeField,
                 QStringLiteral("0061") + today() + QStringLiteral("A"));
    station->keyPressed({Qt::Key_F9, false, false, false, {}});
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Atenção! Gênero não localizado para este "
                                                      "animal! Verifique o sexo do animal e os "
                                                      "gêneros do lote. "),
                                       QStringLiteral("Operation aborted")}));
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 0);
    EXPECT_EQ(column("ID_ESPECIE", 61), especie);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE "
                                   "ID_CARCACA_PESAGEM IS NOT NULL AND SEQUENCIA_ABATE = 61")),
              0);
}

TEST_P(StationSaveTest, AReadDuringAMessageWaitsForItAndStartsNoSaveInsideIt) {
    startSaving();
    int loadedDuringMessage = -1;
    view.whileShowing = [&](const QString&) {
        if (loadedDuringMessage >= 0)
            return;
        // The reader goes on while the operator reads the message.
        station->serialPacket(QStringLiteral("0061") + today() + QStringLiteral("A"));
        loadedDuringMessage = loadedSequence();
    };
    read(QStringLiteral("0999") + today() + QStringLiteral("A"));
    EXPECT_EQ(loadedDuringMessage, 0) << "the read was handled inside the message";
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Crachá inexistente ou Já foi Lido ! ")});
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 1) << "the read waited for the next one";
}

TEST_P(StationSaveTest, ASaveAskedForWhileOneRunsDoesNotStart) {
    startSaving();
    std::optional<SaveResult> inner;
    view.whileShowing = [&](const QString&) {
        if (!inner)
            inner = station->save();  // F9 again while the refusal is on screen
    };
    // Banded work: a badge without its half is refused, and told.
    view.setText(StationControl::BadgeField, QStringLiteral("0061") + today());
    EXPECT_EQ(station->save(), SaveResult::Refused);
    EXPECT_EQ(inner, SaveResult::Busy);
    EXPECT_EQ(messages().size(), 1);
    // Once it has ended the next save runs.
    view.setText(StationControl::BadgeField,
                 QStringLiteral("0061") + today() + QStringLiteral("A"));
    EXPECT_EQ(station->save(), SaveResult::Stored)
        << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 1);
}

TEST_P(StationSaveTest, ARecordRemovedByAnotherStationIsToldAndNothingIsStored) {
    startSaving();
    station->keyPressed({Qt::Key_F4, false, false, false, {}});  // save on F9
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    ASSERT_TRUE(station->parts().carcass.emEdicao);
    exec("DELETE FROM ZELTA_PEC.REGISTRO_ABATE WHERE SEQUENCIA_ABATE = 61 AND DATA_ABATE = :dia");
    view.setText(StationControl::BadgeField,
                 QStringLiteral("0061") + today() + QStringLiteral("A"));
    station->keyPressed({Qt::Key_F9, false, false, false, {}});
    EXPECT_EQ(view.lastMessage(), QStringLiteral("O registro deste crachá foi excluído por outra "
                                                 "estação. Leia o crachá novamente."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.HISTORICO_ANOMALIA WHERE "
                                   "ID_REGISTRO_ABATE = 61")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE "
                                   "ID_CARCACA_PESAGEM = 61")),
              0);
    // The line goes on.
    read(QStringLiteral("0062") + today() + QStringLiteral("A"));
    station->keyPressed({Qt::Key_F9, false, false, false, {}});
    view.setText(StationControl::BadgeField,
                 QStringLiteral("0062") + today() + QStringLiteral("A"));
    station->keyPressed({Qt::Key_F9, false, false, false, {}});
    EXPECT_EQ(column("CLASSIFICADO", 62).toInt(), 1);
}

// One audit line per read whether its save is stored or rolled back, and a line that cannot be
// written stops no save.
TEST_P(StationSaveTest, EveryReadLeavesOneAuditLineAndAFailingOneStopsNoSave) {
    const auto lines = [this](const QString& badge) {
        return count(QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA WHERE OBSERVACAO LIKE "
                                    "'%Codigo de Barras:") +
                     badge + QStringLiteral("'"));
    };
    startSaving();
    const QString a61 = QStringLiteral("0061") + today() + QStringLiteral("A");
    read(a61);
    ASSERT_EQ(column("CLASSIFICADO", 61).toInt(), 1) << messages().join(u'|').toStdString();
    EXPECT_EQ(lines(a61), 1);

    // Rolled back: the record went away between the read and the save.
    station->keyPressed({Qt::Key_F4, false, false, false, {}});  // save on F9
    const QString a62 = QStringLiteral("0062") + today() + QStringLiteral("A");
    read(a62);
    ASSERT_TRUE(station->parts().carcass.emEdicao);
    const qlonglong before = lines(a62);
    exec("DELETE FROM ZELTA_PEC.REGISTRO_ABATE WHERE SEQUENCIA_ABATE = 62 AND DATA_ABATE = :dia");
    view.setText(StationControl::BadgeField, a62);
    EXPECT_EQ(station->save(), SaveResult::RolledBack);
    EXPECT_EQ(lines(a62), before + 1);

    plant().owner().exec(QStringLiteral("DROP TABLE ZELTA.LOG_ZELTA"));
    const qsizetype shown = messages().size();
    const QString a63 = QStringLiteral("0063") + today() + QStringLiteral("A");
    read(a63);
    view.setText(StationControl::BadgeField, a63);
    EXPECT_EQ(station->save(), SaveResult::Stored) << messages().join(u'|').toStdString();
    EXPECT_EQ(column("CLASSIFICADO", 63).toInt(), 1);
    EXPECT_EQ(messages().size(), shown) << messages().join(u'|').toStdString();
}

TEST_P(StationSaveTest, AWeighingAnotherRecordHoldsCannotBeClaimed) {
    exec(
        "UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_CARCACA_PESAGEM = 61 WHERE SEQUENCIA_ABATE = 61 "
        "AND DATA_ABATE = :dia");
    start();
    const QVariant r61 = column("ID_REGISTRO_ABATE", 61);
    const QVariant r62 = column("ID_REGISTRO_ABATE", 62);
    c().beginTransaction();
    EXPECT_TRUE(station::claimWeighing(c(), 61, r61));
    EXPECT_FALSE(station::claimWeighing(c(), 61, r62));
    EXPECT_TRUE(station::claimWeighing(c(), 62, r62));
    c().rollback();
}

// Another station's save claims the weighing this save's link picked and commits while this
// save waits for it: this carcass takes the lot's next free weighing, and the operator is told
// only once none is left.
TEST_P(StationSaveTest, AWeighingAnotherStationClaimsFirstIsPassedOverForTheNextFreeOne) {
    if (GetParam() != TestBackend::Postgres)
        GTEST_SKIP() << "row locks between stations are the PostgreSQL set-up";
    // The other station is a connection of its own, opened on the thread that uses it.
    const auto otherStationClaims = [this](int sequence, int weighing) {
        auto holding = std::make_shared<std::promise<void>>();
        std::future<void> held = holding->get_future();
        std::thread t([params = c().params(), after = c().afterConnect(), holding, sequence,
                       weighing] {
            db::Database other(QStringLiteral("outra-estacao-") +
                               QUuid::createUuid().toString(QUuid::Id128));
            other.setParams(params);
            other.setAfterConnect(after);
            other.open();
            db::Transaction tx(other);
            other.exec(QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_CARCACA_PESAGEM = "
                                      ":w, CLASSIFICADO = 1 WHERE SEQUENCIA_ABATE = :s"),
                       {{QStringLiteral("w"), weighing}, {QStringLiteral("s"), sequence}});
            other.exec(QStringLiteral("SELECT 1 FROM ZELTA_PEC.CARCACA_PESAGEM WHERE "
                                      "ID_CARCACA_PESAGEM = :w FOR UPDATE"),
                       {{QStringLiteral("w"), weighing}});
            holding->set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            tx.commit();
        });
        held.wait();
        return t;
    };
    startSaving();
    std::thread t = otherStationClaims(64, 61);
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    t.join();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 1);
    EXPECT_EQ(column("ID_CARCACA_PESAGEM", 61).toInt(), 62);

    // The lot's last free weighing taken the same way: nothing is left, so nothing is stored.
    exec("DELETE FROM ZELTA_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = 64");
    t = otherStationClaims(63, 63);
    read(QStringLiteral("0062") + today() + QStringLiteral("A"));
    t.join();
    EXPECT_EQ(messages(), (QStringList{station::kWeighingClaimedElsewhere,
                                       QStringLiteral("Operation aborted")}));
    EXPECT_EQ(column("COALESCE(CLASSIFICADO, 0)", 62).toInt(), 0);
    EXPECT_TRUE(column("ID_CARCACA_PESAGEM", 62).isNull());
}

TEST_P(StationSaveTest, AConnectionDroppedInTheMiddleIsToldAndTheNextBadgeWorks) {
    if (GetParam() != TestBackend::Postgres)
        GTEST_SKIP() << "a server that drops its sessions is the PostgreSQL set-up";
    startSaving();
    station->keyPressed({Qt::Key_F4, false, false, false, {}});  // save on F9
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    ASSERT_TRUE(station->parts().carcass.emEdicao);
    // The server ends the station's session between the read and the save.
    exec(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
        "AND datname = current_database()");
    view.messages.clear();
    view.setText(StationControl::BadgeField,
                 QStringLiteral("0061") + today() + QStringLiteral("A"));
    station->keyPressed({Qt::Key_F9, false, false, false, {}});
    ASSERT_FALSE(view.messages.empty());
    EXPECT_EQ(view.status.value(int(StationStatus::Database)),
              std::make_pair(false, QStringLiteral("Banco: sem conexão")));
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.HISTORICO_ANOMALIA WHERE "
                                   "ID_REGISTRO_ABATE = 61")),
              0);

    // The next badge opens a new session and saves.
    station->keyPressed({Qt::Key_F4, false, false, false, {}});
    view.messages.clear();
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 1);
    EXPECT_EQ(view.status.value(int(StationStatus::Database)),
              std::make_pair(true, QStringLiteral("Banco: conectado")));
}

// The connection lost at the commit, after every statement of the save went through: nothing
// of the half is stored, and the same half read again is stored whole.
TEST_P(StationSaveTest, AConnectionLostAtTheCommitStoresNothingAndTheHalfReadAgainIsWhole) {
    if (GetParam() != TestBackend::Postgres)
        GTEST_SKIP() << "a server that drops its sessions is the PostgreSQL set-up";
    startSaving();
    // The server ends the session that commits a classification, at its commit.
    exec(
        "CREATE FUNCTION ZELTA_PEC.QUEDA_NO_COMMIT() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NULL; END $$");
    exec(
        "CREATE CONSTRAINT TRIGGER QUEDA_NO_COMMIT AFTER UPDATE ON ZELTA_PEC.REGISTRO_ABATE "
        "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (NEW.CLASSIFICADO = 1) "
        "EXECUTE FUNCTION ZELTA_PEC.QUEDA_NO_COMMIT()");
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    ASSERT_FALSE(view.messages.empty());
    EXPECT_EQ(view.status.value(int(StationStatus::Database)),
              std::make_pair(false, QStringLiteral("Banco: sem conexão")));
    EXPECT_EQ(column("COALESCE(CLASSIFICADO, 0)", 61).toInt(), 0);
    EXPECT_TRUE(column("ID_CARCACA_PESAGEM", 61).isNull());
    EXPECT_NE(column("ULTIMO_PONTO_ATUALIZADO", 61).toString(), QStringLiteral("FIN"));
    exec("DROP TRIGGER QUEDA_NO_COMMIT ON ZELTA_PEC.REGISTRO_ABATE");

    // The operator reads the half again, then the other half.
    view.messages.clear();
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    read(QStringLiteral("0061") + today() + QStringLiteral("B"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 1);
    EXPECT_EQ(column("CLASSIFICADO_BANDA_B", 61).toInt(), 1);
    EXPECT_EQ(column("ID_CARCACA_PESAGEM", 61).toInt(), 61);
    EXPECT_EQ(column("ULTIMO_PONTO_ATUALIZADO", 61).toString(), QStringLiteral("FIN"));
    EXPECT_TRUE(column("CRACHA", 61).toString().contains(QLatin1Char('/')));
}

// A network ZPL printer out of paper when a carcass is saved: the operator reads why and how
// to reprint, the classification stays stored, no label is lost in the printer, and "Última
// Etiqueta" prints the carcass's labels once the paper is back.
TEST_P(StationSaveTest, ACarcassWhosePrinterIsOutOfPaperStaysSavedAndReprintsWhenItIsBack) {
    printersim::PrinterSimulator network;
    network.setFaults({printersim::Fault::PaperOut});
    // The workstation's printer is this network printer instead of the fixture's file, and the
    // company's labels a ZPL template, which is what the printer is asked its status for.
    const ScopedEnv lpt1("ZELTA_IMPRESSORA_LPT1", network.address());
    build->labelLayout(60, PlantBuilder::carcassLabelQuery(), {},
                       {{"LAYOUT_ETIQUETA",
                         QStringLiteral("^XA^FD<<PECA>> BANDA <<BANDA>> CRACHA: <<CRACHA>>^XZ")}});
    exec("UPDATE ZELTA_PEC.PARAMETROS SET LAYOUT_ETIQUETA_CLASSIFICACAO = 60");
    startSaving();
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));
    ASSERT_EQ(view.messages.size(), 1u) << messages().join(QLatin1Char('|')).toStdString();
    const QString told = view.messages.front().text;
    for (const QString& part :
         {QStringLiteral("A impressora da porta LPT1 está sem papel."),
          QStringLiteral("A carcaça está gravada. Para imprimir a etiqueta de novo, use \"Última "
                         "Etiqueta\".")})
        EXPECT_TRUE(told.contains(part)) << told.toStdString();
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 1);
    EXPECT_EQ(network.statusRequests(), 1);
    EXPECT_TRUE(network.received().empty());

    network.setFaults({});
    view.messages.clear();
    station->buttonPressed(StationButton::LastLabel);
    EXPECT_EQ(messages(), QStringList());
    QString printed;
    for (const QByteArray& job : network.jobs(3))
        printed += QString::fromLatin1(job).simplified() + QLatin1Char(' ');
    for (const char* piece :
         {"TRASEIRO BANDA A", "PONTA DE AGULHA BANDA A", "DIANTEIRO BANDA A", "CRACHA: 0061/61"})
        EXPECT_TRUE(printed.contains(QLatin1String(piece)))
            << piece << " in " << printed.toStdString();
}

// A network printer that accepts the connection and then reads nothing: the first save waits
// for it once, within the label job's bound, and the saves after it are told at once without
// connecting to it again. Every classification is stored and every save told how to reprint;
// once the printer reads again, "Última Etiqueta" prints the last carcass's labels and the
// strip shows it answering.
TEST_P(StationSaveTest, AStalledNetworkPrinterIsWaitedForOnceAndEverySaveIsTold) {
    printersim::PrinterSimulator network;
    network.setStalled(true);
    const ScopedEnv lpt1("ZELTA_IMPRESSORA_LPT1", network.address());
    startSaving();
    const QString reprint = QStringLiteral(
        "A carcaça está gravada. Para imprimir a etiqueta de novo, use \"Última Etiqueta\".");
    const std::pair<int, const char*> halves[] = {
        {61, "A"}, {61, "B"}, {62, "A"}, {62, "B"}, {63, "A"}};
    for (const auto& [sequence, half] : halves) {
        SCOPED_TRACE(testing::Message() << sequence << half);
        view.messages.clear();
        read(QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0')) + today() +
             QLatin1String(half));
        ASSERT_EQ(view.messages.size(), 1u) << messages().join(u'|').toStdString();
        EXPECT_TRUE(view.messages.front().text.contains(reprint))
            << view.messages.front().text.toStdString();
        EXPECT_EQ(column(*half == 'A' ? "CLASSIFICADO" : "CLASSIFICADO_BANDA_B", sequence).toInt(),
                  1);
        EXPECT_FALSE(view.status.value(int(StationStatus::FirstPrinter)).first);
    }
    EXPECT_EQ(network.connections(), 1u);

    network.setStalled(false);
    view.messages.clear();
    station->buttonPressed(StationButton::LastLabel);
    EXPECT_EQ(messages(), QStringList());
    const std::vector<QByteArray> jobs = network.jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    const QString printed = QString::fromLatin1(jobs[0]).simplified();
    for (const char* piece : {"TRASEIRO BANDA A", "DIANTEIRO BANDA A", "CRACHA: 0063/63"})
        EXPECT_TRUE(printed.contains(QLatin1String(piece)))
            << piece << " in " << printed.toStdString();
    EXPECT_TRUE(view.status.value(int(StationStatus::FirstPrinter)).first);
}

// A half that does not fit its chamber's destination: the save rolls back before it asks, so
// another station can write while the operator reads the question; the answer and the reasons
// are checked again in the transaction that stores the half, and a chamber that changed while
// the question was open is told and asked about again.
TEST_P(StationSaveTest, TheChamberQuestionIsAskedWithNoLockHeldAndCheckedAgainAfterwards) {
    // Market destinations: the lot's UE (best), then CN, then MI. HEMAT takes CN and UE away.
    exec(QStringLiteral("UPDATE ZELTA_PEC.DESTINO_ABATE SET PRIORIDADE = 1, ATIVO = 1, "
                        "DESCRICAO = 'MERCADO UE' WHERE ID_DESTINO_ABATE = %1")
             .arg(europa));
    const int cn = build->destination(QStringLiteral("CN"), {{"PRIORIDADE", 2}, {"ATIVO", 1}});
    const int mi = build->destination(QStringLiteral("MI"), {{"PRIORIDADE", 3}, {"ATIVO", 1}});
    build->disqualificationReason(QStringLiteral("HEMAT"), {{"VISIB_ENDERECAMENTO", 1}});
    build->destinationRule(cn, QStringLiteral("HEMAT"));
    build->destinationRule(europa, QStringLiteral("HEMAT"));
    // Carcass 61's rail, 161 (its weighing's), in chamber 1, already holds a half for MI.
    build->row(QStringLiteral("ZELTA_MAT.CAMARA"), {{"ID_CAMARA", 1},
                                                    {"NUMERO_CAMARA", 1},
                                                    {"DESCRICAO", "CAMARA 1"},
                                                    {"CAPACIDADE", 100},
                                                    {"SEQUENCIA_ARMAZENAGEM", 1},
                                                    {"ATIVO", 1}});
    build->row(QStringLiteral("ZELTA_MAT.ENDERECO_ALMOXARIFADO"),
               {{"ID_ENDERECO_ALMOXARIFADO", 161},
                {"DESCRICAO", "C01-T61"},
                {"ID_CAMARA", 1},
                {"CODIGO_ALMOXARIFADO", 10},
                {"ATIVO", 1},
                {"TIPO_ENDERECO", "C"},
                {"NUMERO_POSICOES", 10},
                {"MODO_ARMAZENAGEM", "C"}});
    classified(59, at(8, 0), {{"ID_ENDERECO_ALMOXARIFADO", 161}, {"PROCEDENCIA_FINAL", mi}});
    exec("UPDATE ZELTA_PEC.PARAMETROS SET VALIDA_DESTINO_CAMARA = 1");
    startSaving();
    view.setVisible(StationControl::AddressList, true);

    // Declined: nothing stored, and the next read goes to the badge field. (Carcass 62 takes
    // the lot's oldest free weighing, 61, and with it rail 161.)
    view.confirmations = {false};
    read(QStringLiteral("0062") + today() + QStringLiteral("A"));
    ASSERT_EQ(view.questions.size(), 1) << messages().join(u'|').toStdString();
    // The half's own destination is CN: its document disproves the age chosen, which takes
    // UE away.
    EXPECT_TRUE(view.questions[0].startsWith(QStringLiteral("Produto habilitado para CN")))
        << view.questions[0].toStdString();
    EXPECT_EQ(column("COALESCE(CLASSIFICADO, 0)", 62).toInt(), 0);
    EXPECT_EQ(view.focusedControl, StationControl::BadgeField);

    // While the question is on screen another station can write, and stores a half for CN on
    // the same rail: the chamber's grade changes under the operator's answer.
    view.questions.clear();
    view.messages.clear();
    std::vector<bool> couldWrite;
    view.whileAsking = [&](const QString&) {
        couldWrite.push_back(anotherStationCanWrite());
        if (couldWrite.size() == 1)
            classified(58, at(9, 0),
                       {{"ID_ENDERECO_ALMOXARIFADO", 161}, {"PROCEDENCIA_FINAL", cn}});
    };
    int dialogs = 0;
    view.reasonDialog = [&](DisqualificationReasons& dialog) {
        ++dialogs;
        FakeReasonView reasons;
        dialog.attach(reasons);
        dialog.shown();
        reasons.ticks = {0};
        dialog.ok();
    };
    view.confirmations = {true, true};
    view.setVisible(StationControl::AddressList, true);  // the screen cleared after the refusal
    read(QStringLiteral("0061") + today() + QStringLiteral("A"));

    EXPECT_EQ(couldWrite, (std::vector<bool>{true, true}));
    ASSERT_EQ(view.questions.size(), 2) << messages().join(u'|').toStdString();
    EXPECT_TRUE(view.questions[1].startsWith(
        QStringLiteral("Produto não atende requisitos do destino definido para esta câmara ( CN")))
        << view.questions[1].toStdString();
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(messages().contains(QStringLiteral(
        "Atenção! A situação da câmara mudou enquanto a pergunta estava aberta. Responda "
        "novamente.")))
        << messages().join(u'|').toStdString();
    EXPECT_EQ(column("CLASSIFICADO", 61).toInt(), 1);
    // The reason went to every half on the rail, this one included, once.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.HISTORICO_ANOMALIA WHERE "
                                   "MOTIVO_DESCLASSIFICACAO = 'HEMAT'")),
              3);
}

INSTANTIATE_ON_BOTH_BACKENDS(StationSaveTest);

}  // namespace
