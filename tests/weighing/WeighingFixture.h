#pragma once
// The weighing station's logic on the classification station's small plant: the same company,
// workstation (serial reader on a pseudo-terminal, printer LPT1 on a file) and lot of oxen,
// whose weighings the scale left in the lot. Oxen are weighed in two halves unless a case says
// otherwise.

#include <deque>

#include "StationFixture.h"
#include "weighing/WeighingStation.h"
#include "weighing/WeighingView.h"

// The Yes/No questions answered from a queue (No when empty) and the classified grid.
struct RecordingWeighingParts final : WeighingScreenParts {
    bool askYesNo(const QString& text) override {
        asked << text;
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void showClassified(const QList<weighing::WeighedCarcass>& rows) override { classified = rows; }

    std::deque<bool> answers;
    QStringList asked;
    QList<weighing::WeighedCarcass> classified;
};

class WeighingTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("UPDATE ZELTA_PEC.LOTE_ABATE SET NUMERO_LOTE = 77");
    }
    void TearDown() override {
        weighingStation.reset();
        StationTest::TearDown();
    }

    void startWeighing() {
        weighingStation = std::make_unique<WeighingStation>(c(), view, parts);
        weighingStation->create();
        weighingStation->startUp();
    }
    // A weighing of the day's lot at the scale, of an ox unless the columns say otherwise.
    int weighed(const Columns& columns = {}) {
        return build->lotWeighing(lot, PlantBuilder::merged({{"ID_ESPECIE_GADO", boi}}, columns));
    }
    // A badge read by the serial reader with the badge field focused.
    void read(const QString& badge) {
        view.focusedControl = StationControl::BadgeField;
        weighingStation->serialPacket(badge);
    }
    void pressF9() {
        StationKey f9;
        f9.key = Qt::Key_F9;
        weighingStation->keyPressed(f9);
    }
    QVariant recordColumn(const char* name, int sequence) {
        return db::scalar(plant().owner(),
                          QStringLiteral("SELECT %1 FROM ZELTA_PEC.REGISTRO_ABATE WHERE "
                                         "SEQUENCIA_ABATE = :seq")
                              .arg(QString::fromLatin1(name)),
                          {{QStringLiteral("seq"), sequence}});
    }
    qlonglong count(const char* sql) { return scalar(sql).toLongLong(); }
    QString labels() const {
        QFile f(printedLabels);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QStringList messageTexts() const {
        QStringList out;
        for (const ShownMessage& m : view.messages)
            out << m.text;
        return out;
    }

    RecordingWeighingParts parts;
    std::unique_ptr<WeighingStation> weighingStation;
};
