// What the operator reads when the database itself fails: one plain sentence for each kind of
// failure operators meet, the engine's own text kept in the day's log.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>

#include "SessionPlantTest.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "session/DailyLog.h"

namespace {

const QString kDiskFull = QStringLiteral("O disco do banco de dados está cheio. Avise o suporte.");
const QString kReadOnly = QStringLiteral(
    "O banco de dados está somente para leitura ou não foi encontrado. Avise o suporte.");
const QString kUnreachable = QStringLiteral(
    "Sem comunicação com o servidor do banco de dados. Verifique a rede e tente de novo.");

class EngineErrorTest : public SessionPlantTest {
  protected:
    // The day's engine log, as far as it has grown since the test began.
    QString logged() const {
        QFile f(
            DailyLog(defaultLogFolder())
                .fileName(QLatin1String(TGlobal_Library::kEngineLogName), QDate::currentDate()));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        f.seek(logStart_);
        return QString::fromUtf8(f.readAll());
    }
    // Runs the statement and returns the operator's message of its failure.
    QString failureOf(const QString& sql) {
        try {
            c().exec(sql);
        } catch (const db::DbError& e) {
            return e.message();
        }
        ADD_FAILURE() << "no failure from " << sql.toStdString();
        return {};
    }

    qint64 logStart_ = QFileInfo(DailyLog(defaultLogFolder())
                                     .fileName(QLatin1String(TGlobal_Library::kEngineLogName),
                                               QDate::currentDate()))
                           .size();
};

TEST_P(EngineErrorTest, AReadOnlyDatabaseIsOnePlainSentenceAndTheEngineTextIsLogged) {
    c().exec(GetParam() == TestBackend::Sqlite
                 ? QStringLiteral("PRAGMA query_only = 1")
                 : QStringLiteral("SET default_transaction_read_only = on"));
    const QString insert =
        QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (77, 1)");
    EXPECT_EQ(failureOf(insert), kReadOnly);
    EXPECT_TRUE(logged().contains(QStringLiteral("read"), Qt::CaseInsensitive))
        << logged().toStdString();
}

TEST_P(EngineErrorTest, AFullDiskIsOnePlainSentence) {
    if (GetParam() != TestBackend::Sqlite)
        GTEST_SKIP() << "a full disk cannot be brought about on the test's PostgreSQL server";
    // The schema file may not grow by one page: SQLite reports it as a full disk.
    const qlonglong pages = db::scalar(c(), QStringLiteral("PRAGMA ZELTA.page_count")).toLongLong();
    c().exec(QStringLiteral("PRAGMA ZELTA.max_page_count = %1").arg(pages));
    const QString insert =
        QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (78, '%1')")
            .arg(QString(200000, QLatin1Char('x')));
    EXPECT_EQ(failureOf(insert), kDiskFull);
    EXPECT_TRUE(logged().contains(QStringLiteral("database or disk is full")))
        << logged().toStdString();
}

TEST_P(EngineErrorTest, ALostServerIsOnePlainSentence) {
    if (GetParam() != TestBackend::Postgres)
        GTEST_SKIP() << "SQLite has no server to lose";
    // The server ends the session (as on a restart), then no server answers at all.
    plant().owner().exec(
        QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                       "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
    EXPECT_EQ(failureOf(QStringLiteral("SELECT 1")), kUnreachable);

    db::Database nowhere(QStringLiteral("engine-error-nowhere"));
    db::ConnectionParams p = plant().login();
    p.serverName = QStringLiteral("postgresql:///zelta?host=/nonexistent/socket/folder");
    nowhere.setParams(p);
    try {
        nowhere.open();
        ADD_FAILURE() << "connected to no server";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), kUnreachable);
    }
    EXPECT_TRUE(logged().contains(QStringLiteral("/nonexistent/socket/folder")))
        << logged().toStdString();

    // A database that is not there is the missing kind, not a lost server.
    p.serverName = plant().serverName().replace(QRegularExpression(QStringLiteral("///\\w+")),
                                                QStringLiteral("///sem_banco_nenhum"));
    nowhere.setParams(p);
    try {
        nowhere.open();
        ADD_FAILURE() << "connected to a database that does not exist";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), kReadOnly);
    }
}

INSTANTIATE_ON_BOTH_BACKENDS(EngineErrorTest);

// A failure the engine gave no words for still reaches the operator as a sentence.
TEST(EngineError, NeverAnEmptyMessage) {
    EXPECT_EQ(
        db::engineError(QSqlError(QString(), QString(), QSqlError::ConnectionError)).message(),
        kUnreachable);
    EXPECT_FALSE(db::engineError(QSqlError()).message().isEmpty());
    // Anything else keeps the engine's text: it is the database's own refusal.
    const QSqlError refusal(QStringLiteral("driver"), QStringLiteral("ORA-00001: chave duplicada"),
                            QSqlError::StatementError, QStringLiteral("23505"));
    EXPECT_EQ(db::engineError(refusal).message(), QStringLiteral("ORA-00001: chave duplicada"));
}

}  // namespace
