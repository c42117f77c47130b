// The plug-in loaded into a process that has no Qt application of its own, as under the suite's
// host: it brings its own application object, frees modal stations after each run and leaves
// nothing behind after LibExit.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLibrary>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "TestPlant.h"

namespace {

using DBSyncFn = void (*)(void*, void*, const char*);
using StationFn = void (*)(void*, unsigned char);
using ExitFn = void (*)();

// The station windows alive right now.
std::vector<QWidget*> stationWindows() {
    std::vector<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().startsWith(QLatin1String("F_Classificacao")))
            found.push_back(w);
    return found;
}

class PluginLifecycleTest : public ::testing::TestWithParam<TestBackend> {};

TEST_P(PluginLifecycleTest, ModalRunsFreeTheirFormsAndLibExitLeavesNothing) {
    if (GetParam() == TestBackend::Postgres && !TestPlant::postgresUnavailable().isEmpty()) {
        if (qEnvironmentVariableIsSet("ZELTA_TEST_REQUIRE_PG"))
            FAIL() << TestPlant::postgresUnavailable().toStdString();
        GTEST_SKIP() << TestPlant::postgresUnavailable().toStdString();
    }
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    QLibrary library(QStringLiteral(CLASSIF_PLUGIN_PATH));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    auto dbSync = reinterpret_cast<DBSyncFn>(library.resolve("DBSyncXE"));
    auto station = reinterpret_cast<StationFn>(library.resolve("Ex_F_ClassificacaoFinal"));
    auto libExit = reinterpret_cast<ExitFn>(library.resolve("LibExit"));
    ASSERT_TRUE(dbSync && station && libExit);

    {
        TestPlant plant(GetParam());
        dbSync(nullptr, nullptr, plant.connectionText().toLocal8Bit().constData());

        // Each modal run shows its own form and frees it before returning.
        int shown = 0;
        for (int run = 0; run < 2; ++run) {
            QPointer<QWidget> form;
            QTimer::singleShot(50, [&] {
                for (QWidget* w : stationWindows())
                    if (w->isVisible()) {
                        ++shown;
                        form = w;
                        w->close();
                    }
            });
            station(nullptr, 1);
            EXPECT_TRUE(form.isNull()) << "a modal station outlived its run";
            EXPECT_TRUE(stationWindows().empty());
        }
        EXPECT_EQ(shown, 2);

        station(nullptr, 0);
        ASSERT_EQ(stationWindows().size(), 1u);
        EXPECT_TRUE(stationWindows().front()->isVisible());
    }

    QPointer<QWidget> open = stationWindows().front();
    libExit();
    EXPECT_TRUE(open.isNull()) << "LibExit left a station form alive";
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    library.unload();
}

INSTANTIATE_TEST_SUITE_P(Backends, PluginLifecycleTest,
                         ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         backendName);

}  // namespace

// No application object here: the plug-in creates its own when it is loaded.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
