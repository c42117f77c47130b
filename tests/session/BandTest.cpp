// The half a label or a classification is for, read from and written as the database's text.
#include <gtest/gtest.h>

#include "session/Band.h"

namespace {

using station::Band;

// Blanks around the text are ignored, but the rest must be exactly A, B or AB: lower case and "BA"
// give no band. orBoth reads the same way and turns each refusal into AB.
TEST(Band, ReadsOnlyTheDatabasesTexts) {
    struct Case {
        const char* text;
        const char* parsed;  // null: no band
        const char* orBoth;
    } cases[] = {
        {"A", "A", "A"},
        {"B", "B", "B"},
        {"AB", "AB", "AB"},
        // A fixed-width column gives "A" back padded.
        {"A ", "A", "A"},
        {" B", "B", "B"},
        {"", nullptr, "AB"},
        {"  ", nullptr, "AB"},
        {"a", nullptr, "AB"},
        {"ab", nullptr, "AB"},
        {"BA", nullptr, "AB"},
        {"C", nullptr, "AB"},
        {"1", nullptr, "AB"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        const std::optional<Band> band = Band::parse(QString::fromLatin1(k.text));
        // ASSERT ends the test here, so a band that should not exist is never compared with the
        // null text.
        ASSERT_EQ(band.has_value(), k.parsed != nullptr);
        if (band) {
            EXPECT_EQ(band->text(), QLatin1String(k.parsed));
        }
        EXPECT_EQ(Band::orBoth(QString::fromLatin1(k.text)).text(), QLatin1String(k.orBoth));
    }
}

// isA and isB mean that side alone, while coversA and coversB also hold for both. Band::Both
// therefore answers false to isA and true to coversA.
TEST(Band, NamesWhichSidesItCovers) {
    struct Case {
        Band band;
        bool a, b, both, coversA, coversB;
    } cases[] = {
        {Band(Band::A), true, false, false, true, false},
        {Band(Band::B), false, true, false, false, true},
        {Band(Band::Both), false, false, true, true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.band.text().toStdString());
        EXPECT_EQ(k.band.isA(), k.a);
        EXPECT_EQ(k.band.isB(), k.b);
        EXPECT_EQ(k.band.isBoth(), k.both);
        EXPECT_EQ(k.band.coversA(), k.coversA);
        EXPECT_EQ(k.band.coversB(), k.coversB);
        // The written text must read back as the same band.
        EXPECT_EQ(Band::parse(k.band.text()), k.band);
    }
    EXPECT_TRUE(Band().isBoth());
}

}  // namespace
