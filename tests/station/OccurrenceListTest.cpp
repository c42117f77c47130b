#include <gtest/gtest.h>

#include "station/OccurrenceList.h"

namespace {

const QString kA = QStringLiteral("A");
const QString kB = QStringLiteral("B");
const station::Band kBandA{station::Band::A};
const station::Band kBandB{station::Band::B};
const QString kHematoma = QStringLiteral("HEM01");
const QString kAbscesso = QStringLiteral("ABS02");
constexpr double kHematomaId = 7;
constexpr double kAbscessoId = 8;

QString alreadyAdded(const QString& codigo, const QString& banda) {
    return QStringLiteral("Operação não permitida! Já adicionado a ocorrência ") + codigo +
           QStringLiteral(" para a banda ") + banda + QStringLiteral(". Por favor verifique. ");
}

QString notFound(const QString& codigo, const QString& banda) {
    return QStringLiteral("Operação não permitida! Não localizado a Ocorrência ") + codigo +
           QStringLiteral(" para a banda ") + banda + QStringLiteral(". Por favor verifique. ");
}

TEST(OccurrenceList, OneOccurrencePerBandAndTheSecondScanIsRefused) {
    OccurrenceList list;
    EXPECT_FALSE(list.add(kBandA, kHematomaId, kHematoma));
    EXPECT_TRUE(list.isOpen());
    EXPECT_FALSE(list.add(kBandB, kHematomaId, kHematoma));
    EXPECT_EQ(list.add(kBandB, kHematomaId, kHematoma), alreadyAdded(kHematoma, kB));

    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.rows()[0].banda.text(), kA);
    EXPECT_EQ(list.rows()[1].banda.text(), kB);
    EXPECT_EQ(list.rows()[1].idOcorrenciaQualidade, kHematomaId);
    EXPECT_EQ(list.rows()[1].codigo, kHematoma);
}

TEST(OccurrenceList, RemoveTakesOnlyTheRowOfThatBandAndOccurrence) {
    OccurrenceList list;
    list.add(kBandA, kHematomaId, kHematoma);
    list.add(kBandB, kHematomaId, kHematoma);
    list.add(kBandB, kAbscessoId, kAbscesso);

    EXPECT_EQ(list.remove(kBandA, kAbscessoId, kAbscesso), notFound(kAbscesso, kA));
    EXPECT_EQ(list.size(), 3);

    EXPECT_FALSE(list.remove(kBandB, kHematomaId, kHematoma));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.rows()[0].banda.text(), kA);
    EXPECT_EQ(list.rows()[1].codigo, kAbscesso);
    EXPECT_EQ(list.remove(kBandB, kHematomaId, kHematoma), notFound(kHematoma, kB));
}

TEST(OccurrenceList, GridRowRemovalIgnoresRowsThatAreNotThere) {
    OccurrenceList list;
    list.removeFirst();  // nothing noted yet
    list.add(kBandA, kHematomaId, kHematoma);
    list.add(kBandA, kAbscessoId, kAbscesso);
    list.removeAt(2);
    list.removeAt(-1);
    EXPECT_EQ(list.size(), 2);
    list.removeAt(1);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.rows()[0].codigo, kHematoma);

    // A new carcass starts with nothing noted, and the same occurrence can be noted again.
    list.clear();
    EXPECT_EQ(list.size(), 0);
    EXPECT_FALSE(list.add(kBandA, kHematomaId, kHematoma));
}

}  // namespace
