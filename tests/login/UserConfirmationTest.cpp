// The login proof: a second connection as the person, whatever the reason it fails.
#include "SessionPlantTest.h"
#include "db/substitute/Substitute.h"
#include "login/UserConfirmation.h"

namespace {

// Both people are created through the owner connection; the attempts are then made against c(),
// the session's own connection.
class UserConfirmationTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::addSubstituteUser(plant().owner(), QStringLiteral("CONFERENTE"),
                              QStringLiteral("senha-conf-9"));
        db::addSubstituteUser(plant().owner(), QStringLiteral("AFASTADO"),
                              QStringLiteral("senha-afast-9"));
        // AFASTADO is later tried with the right password, so the lock alone can explain the
        // refusal.
        db::setSubstituteUserLocked(plant().owner(), QStringLiteral("AFASTADO"), true);
    }
    // The lock is lifted while the plant still exists, hence before the base tear-down. Tear-down
    // also runs after a skipped or failed set-up, when plant_ may be null.
    void TearDown() override {
        if (plant_)
            db::setSubstituteUserLocked(plant().owner(), QStringLiteral("AFASTADO"), false);
        SessionPlantTest::TearDown();
    }
};

// The user name matches in either case, while an unknown name, a wrong password and an empty one
// all end in the same plain false.
TEST_P(UserConfirmationTest, OnlyTheRightPasswordOfAnActiveUserConfirms) {
    struct Case {
        const char* user;
        const char* password;
        bool confirmed;
    } cases[] = {
        {"CONFERENTE", "senha-conf-9", true}, {"conferente", "senha-conf-9", true},
        {"CONFERENTE", "errada", false},      {"NINGUEM", "senha-conf-9", false},
        {"AFASTADO", "senha-afast-9", false}, {"CONFERENTE", "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.user) + "/" + k.password);
        // A new object for each attempt, so connected() cannot still be true from an earlier
        // success.
        UserConfirmation confirmation;
        EXPECT_EQ(
            confirmation.confirm(c(), QString::fromUtf8(k.user), QString::fromUtf8(k.password)),
            k.confirmed);
        EXPECT_EQ(confirmation.connected(), k.confirmed);
    }
    // The main connection is untouched by any of it.
    EXPECT_TRUE(c().isOpen());
}

INSTANTIATE_ON_BOTH_BACKENDS(UserConfirmationTest);

}  // namespace
