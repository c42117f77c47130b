#pragma once
// A fresh substitute plant database for one test, on SQLite or on the test run's private
// PostgreSQL cluster, with the operator login and the role password set up.

#include <gtest/gtest.h>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>

#include "db/ConnectionParams.h"
#include "db/Database.h"

enum class TestBackend { Sqlite, Postgres };

// Texts in failure messages as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline constexpr const char* kTestUser = "OPERADOR";
inline constexpr const char* kTestPassword = "Senha-de-Teste-7";
inline constexpr const char* kTestRolePassword = "ZR8Q2K7V4M1T9X3C6B5N0P2L8W4YA";

std::string backendName(const ::testing::TestParamInfo<TestBackend>& info);
// So test listings read "GetParam() = Postgres".
inline void PrintTo(TestBackend backend, std::ostream* os) {
    *os << (backend == TestBackend::Sqlite ? "Sqlite" : "Postgres");
}

class TestPlant final {
  public:
    explicit TestPlant(TestBackend backend);
    ~TestPlant();
    TestPlant(const TestPlant&) = delete;
    TestPlant& operator=(const TestPlant&) = delete;

    TestBackend backend() const { return backend_; }
    QString serverName() const { return serverName_; }
    // The operator's login; company is the "DEFAULT COMPANY" value (none when empty).
    db::ConnectionParams login(const QString& company = QStringLiteral("1")) const;
    QString connectionText(const QString& company = QStringLiteral("1")) const;
    // A connection with every right, kept open for the test to arrange and inspect rows.
    db::Database& owner() { return *owner_; }
    // The installation settings file holding the role password (ZELTA_INI points at it).
    static QString settingsFile();

    // PostgreSQL is there when the test script started its cluster; null reason when usable.
    static QString postgresUnavailable();

  private:
    TestBackend backend_;
    QString serverName_;
    QString pgDatabase_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<db::Database> owner_;
};

// Base of every test that runs on both backends; skips PostgreSQL when no cluster was started
// (and fails instead when the run requires it).
class PlantTest : public ::testing::TestWithParam<TestBackend> {
  protected:
    void SetUp() override;
    void TearDown() override { plant_.reset(); }
    TestPlant& plant() { return *plant_; }

    std::unique_ptr<TestPlant> plant_;
};

#define INSTANTIATE_ON_BOTH_BACKENDS(Fixture)                                               \
    INSTANTIATE_TEST_SUITE_P(Backends, Fixture,                                             \
                             ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres), \
                             backendName)
