// The question a badge's sequence raises against the last one printed today.
#include <gtest/gtest.h>

#include "weighing/SequenceCheck.h"

namespace {

TEST(SequenceCheck, OnlyTheNextSequenceIsTakenWithoutAQuestion) {
    const struct {
        int sequencia, ultima;
        const char* pergunta;  // null: no question
    } casos[] = {
        {1, 0, nullptr},
        {8, 7, nullptr},
        {3, 0, "Existe sequência anterior a 3 não impressa.\rDeseja realmente continuar?"},
        {7, 7, "A sequência 7 já foi impressa.\rDeseja realmente continuar?"},
        {5, 7, "Existe a sequência 7 posterior já impressa.\rDeseja realmente continuar?"},
    };
    for (const auto& c : casos) {
        const auto pergunta = weighing::sequenceQuestion(c.sequencia, c.ultima);
        SCOPED_TRACE(testing::Message() << c.sequencia << " after " << c.ultima);
        if (!c.pergunta)
            EXPECT_FALSE(pergunta.has_value());
        else
            EXPECT_EQ(pergunta.value_or(QString()), QString::fromUtf8(c.pergunta));
    }
}

}  // namespace
