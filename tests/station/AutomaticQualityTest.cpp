// The automatic grading's rules apart from the service: what identification asks about, what
// each kind of answer means for the quality selector, and the row it selects.

#include <gtest/gtest.h>

#include "TestPlant.h"
#include "station/AutomaticQuality.h"
#include "station/ReferenceList.h"
#include "station/StationParameters.h"

namespace {

using station::Band;
using station::QualityToLocate;

// Common beginning of every failure message below. The 5 and IA CARCACA in it come from
// parameters(), so the two must be changed together.
const QString kFailure = QStringLiteral(
    "Atenção! Falha ao obter a Qualidade Automática! Verifique a integração 5 - IA CARCACA");

// Builds the parameters an answer is read with. withDefault decides whether quality 9, PADRAO IA,
// is there to fall back on when the service says nothing.
StationParameters parameters(bool withDefault) {
    StationParameters p;
    p.idApiClassAutoCarcaca = 5;
    p.descApiClassAutoCarcaca = QStringLiteral("IA CARCACA");
    if (withDefault) {
        p.idQualidadeCarcacaIa = 9;
        p.descrQualPadraoCarcaca = QStringLiteral("PADRAO IA");
    } else {
        // No default is expressed as an integer-typed null id, with the description left unset.
        p.idQualidadeCarcacaIa = QVariant(QMetaType::fromType<int>());
    }
    return p;
}

// Feeds one raw reply per row to readAutomaticQualityAnswer and expects one of two outcomes: a
// quality to locate with an empty failure text, or no quality and a message. The default stands in
// only for a blank reply; a refusal, missing data or unreadable JSON fails even when a default
// exists.
TEST(AutomaticQuality, EachAnswerNamesAQualityOrTheMessageThatStopsTheCarcass) {
    struct Case {
        const char* response;
        bool withDefault;
        // Either the row to locate...
        QualityToLocate::By by;
        // A gradingId sent as the text "31" must give the same number as a plain 31, while 3.5 is
        // refused rather than rounded.
        qlonglong id;
        const char* name;
        // ...or the message after the integration's name (nullptr: a quality is expected).
        const char* failure;
    };
    using By = QualityToLocate::By;
    // Rows that expect a failure carry cls, 0 and an empty name only as fillers, because the loop
    // moves on before it compares them.
    const By cls = By::Classification;
    const Case cases[] = {
        // Not reached, or nothing said: the company's default IA quality, if it has one.
        {"", true, By::Quality, 9, "PADRAO IA", nullptr},
        {" \r\n", true, By::Quality, 9, "PADRAO IA", nullptr},
        {"", false, cls, 0, "", "Erro: Retorno vazio."},
        // A grade.
        {R"({"code":false,"message":"ok","data":{"gradingId":31,"gradingName":"Magra"}})", false,
         cls, 31, "Magra", nullptr},
        {R"({"code":false,"data":{"gradingId":"31","gradingName":"Magra"}})", false, cls, 31,
         "Magra", nullptr},
        {R"({"code":false,"data":{"gradingId":7}})", true, cls, 7, "", nullptr},
        // The service refuses: its message, even when it also sends data; no default then.
        {R"({"code":true,"message":"Sequencial não encontrado"})", true, cls, 0, "",
         " Erro: Sequencial não encontrado"},
        {R"({"code":true,"message":"x","data":{"gradingId":31}})", true, cls, 0, "", " Erro: x"},
        {R"({"code":true})", false, cls, 0, "", " Erro: "},
        // No grade in the answer.
        {R"({"code":false,"message":"ok"})", true, cls, 0, "", "Erro: Bloco Data não encontrado."},
        {R"({"code":false,"data":null})", true, cls, 0, "", "Erro: Bloco Data não encontrado."},
        {R"({"code":false,"data":{"gradingName":"Magra"}})", true, cls, 0, "",
         " Erro: Retorno inválido: \"gradingId\" ausente ou não inteiro no Bloco Data."},
        {R"({"code":false,"data":{"gradingId":3.5}})", true, cls, 0, "",
         " Erro: Retorno inválido: \"gradingId\" ausente ou não inteiro no Bloco Data."},
        {R"({"code":false,"data":[31]})", true, cls, 0, "",
         " Erro: Retorno inválido: \"gradingId\" ausente ou não inteiro no Bloco Data."},
        // Not the IA API's kind of answer.
        {R"({"code":"false","data":{"gradingId":31}})", true, cls, 0, "",
         " Erro: Retorno inválido: \"code\" ausente ou não lógico."},
        {R"({"success":true,"data":{"gradingId":31}})", true, cls, 0, "",
         " Erro: Retorno inválido: \"code\" ausente ou não lógico."},
        {"<html><body>502 Bad Gateway</body></html>", true, cls, 0, "",
         " Erro: Retorno inválido: não é um objeto JSON."},
        {R"([{"code":false}])", true, cls, 0, "", " Erro: Retorno inválido: não é um objeto JSON."},
        {R"({"code":false,"data":)", true, cls, 0, "",
         " Erro: Retorno inválido: não é um objeto JSON."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.response);
        const station::AutomaticQualityAnswer answer = station::readAutomaticQualityAnswer(
            QString::fromUtf8(k.response), parameters(k.withDefault));
        if (k.failure) {
            EXPECT_FALSE(answer.quality.has_value());
            // The comparison is exact, including the blank before "Erro": the messages for an
            // empty reply and for a missing data block have none, the others do.
            EXPECT_EQ(answer.failure, kFailure + QString::fromUtf8(k.failure));
            continue;
        }
        // Stops here when no quality came, since the lines below dereference it; the failure text
        // is printed to show the reason.
        ASSERT_TRUE(answer.quality.has_value()) << answer.failure.toStdString();
        EXPECT_TRUE(answer.failure.isEmpty());
        EXPECT_EQ(answer.quality->by, k.by);
        EXPECT_EQ(answer.quality->id.toLongLong(), k.id);
        // A missing gradingName is no error: the reply with only gradingId 7 is accepted and gives
        // an empty name.
        EXPECT_EQ(answer.quality->name, QString::fromUtf8(k.name));
    }
}

// The number 31 is both the classification of MEDIA and the key of GORDA, so a search in the wrong
// column would stop on the other row and be noticed. locateAutomaticQuality returns nullopt on
// success and the operator's message otherwise.
TEST(AutomaticQuality, TheGradeSelectsTheQualityOfThatClassificationWhateverItsName) {
    ReferenceList qualities(QStringLiteral("ID_QUALIDADE_CARCACA"), QStringLiteral("DESCRICAO"));
    qualities.setRows({
        {{"ID_QUALIDADE_CARCACA", 1}, {"DESCRICAO", "MAGRA"}, {"ID_CLASSIFICACAO", 30}},
        {{"ID_QUALIDADE_CARCACA", 2}, {"DESCRICAO", "MEDIA"}, {"ID_CLASSIFICACAO", 31}},
        {{"ID_QUALIDADE_CARCACA", 31}, {"DESCRICAO", "GORDA"}, {"ID_CLASSIFICACAO", QVariant()}},
    });
    // Starts from key 1, so that reaching key 2 below proves the search moved the current row.
    qualities.first();
    using By = QualityToLocate::By;

    // The name Gorda fits the description of row 31, yet row 2 must be selected: the
    // classification decides, and the name plays no part in the search.
    EXPECT_EQ(station::locateAutomaticQuality(qualities, {By::Classification, 31, "Gorda"}),
              std::nullopt);
    EXPECT_EQ(qualities.key().toInt(), 2);

    // The same number searched as a quality now matches the key column and selects GORDA.
    EXPECT_EQ(station::locateAutomaticQuality(qualities, {By::Quality, 31, "PADRAO IA"}),
              std::nullopt);
    EXPECT_EQ(qualities.key().toInt(), 31);

    // Here the name does matter: it is shown after the number in the message when nothing matches.
    EXPECT_EQ(station::locateAutomaticQuality(qualities, {By::Classification, 99, "Extra"}),
              QStringLiteral("Atenção! Qualidade da carcaça não localizada! 99 - Extra"));
    EXPECT_EQ(station::locateAutomaticQuality(qualities, {By::Quality, 7, "PADRAO IA"}),
              QStringLiteral("Atenção! Qualidade da carcaça não localizada! 7 - PADRAO IA"));
    EXPECT_EQ(qualities.key().toInt(), 31);  // a failed search leaves the row where it was
}

TEST(AutomaticQuality, IdentificationAsksAboutTheSideAndSequenceOfTheBadge) {
    EXPECT_EQ(station::automaticQualitySide(Band(Band::A)), 1);
    EXPECT_EQ(station::automaticQualitySide(Band(Band::B)), 2);
    // A whole carcass asks about side 2, the same as half B; only half A gives side 1.
    EXPECT_EQ(station::automaticQualitySide(Band(Band::Both)), 2);

    // Unless the method is C, the sequence is the first four characters after trimming, so the
    // date and half letter that follow are dropped.
    EXPECT_EQ(station::automaticQualitySequence(QStringLiteral(" 0012020320260A "), QString()),
              QStringLiteral("0012"));
    EXPECT_EQ(station::automaticQualitySequence(QStringLiteral("0012"), QStringLiteral("N")),
              QStringLiteral("0012"));
    // With method C the whole trimmed text is the sequence, letters included and without a cut at
    // four.
    EXPECT_EQ(station::automaticQualitySequence(QStringLiteral(" BR55012 "), QStringLiteral("C")),
              QStringLiteral("BR55012"));

    // Day and month are padded to two digits, so 2 March 2026 reads 02/03/2026.
    EXPECT_EQ(station::automaticQualityIdentifier(QDate(2026, 3, 2), QStringLiteral("0012"), 1),
              QStringLiteral("Data Abate 02/03/2026 - Sequêncial 0012 - Banda 1"));
}

TEST(AutomaticQuality, WithoutTheIaApiNamedTheStationOnlySaysSo) {
    StationParameters p;
    // An unset id, a typed null and zero must all count as no API named.
    for (const QVariant& id : {QVariant(), QVariant(QMetaType::fromType<int>()), QVariant(0)}) {
        p.idApiClassAutoCarcaca = id;
        EXPECT_FALSE(station::automaticQualityApiNamed(p)) << id.toString().toStdString();
    }
    p.idApiClassAutoCarcaca = 5;
    EXPECT_TRUE(station::automaticQualityApiNamed(p));
    EXPECT_EQ(station::automaticQualityApiMissing(),
              QStringLiteral("Atenção! Api Classificação Automatizada 2.0 não informada nos "
                             "Parâmetros de Matéria-Prima - Aba Abate - Rastreabilidade - Ponto "
                             "de Controle"));
}

}  // namespace
