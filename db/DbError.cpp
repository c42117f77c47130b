/*
 * Turns a QSqlError into the DbError that callers throw. engineError asks classifyEngineError for
 * the kind of failure, picks the operator's sentence from it, and hands the engine text that
 * sentence replaces to the sink held by engineLog. Classification looks at the native code first
 * and then at phrases in the error's texts, since a failure may arrive with only one of the two.
 * The sink is shared by the whole process and stays empty until setEngineErrorLog fills it.
 */
#include "DbError.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>

namespace db {

namespace {

std::function<void(const QString&)>& engineLog() {
    static std::function<void(const QString&)> sink;
    return sink;
}

bool mentions(const QString& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (text.contains(QLatin1String(part), Qt::CaseInsensitive))
            return true;
    return false;
}

// Prefers the database's own words; text() joins driver and database texts, so it serves only when
// the database part is blank.
QString engineTextOf(const QSqlError& e) {
    const QString database = e.databaseText().trimmed();
    return database.isEmpty() ? e.text().trimmed() : database;
}

}  // namespace

EngineFailure classifyEngineError(const QSqlError& error) {
    const QString code = error.nativeErrorCode().trimmed();
    // A phrase may sit in either part, so both are searched. With both empty the joining space
    // remains, which is why the connection test below trims first.
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    bool isNumber = false;
    // An all-digit SQLSTATE such as 53100 converts too, so only the length test below keeps it out
    // of the SQLite switch. An empty code leaves isNumber false.
    const int sqliteCode = code.toInt(&isNumber);
    // SQLite's codes are numbers of up to four digits (its primary code is the low byte of an
    // extended one); PostgreSQL's SQLSTATEs always have five characters.
    if (isNumber && code.size() < 5) {
        // The extended code 1032 is 4 * 256 + 8, so the mask gives 8 and it counts as read-only.
        // Codes without a case go on to the phrase tests.
        switch (sqliteCode & 0xff) {
            case 13:  // SQLITE_FULL
                return EngineFailure::DiskFull;
            case 8:   // SQLITE_READONLY
            case 14:  // SQLITE_CANTOPEN
            case 26:  // SQLITE_NOTADB
                return EngineFailure::ReadOnlyOrMissing;
            default:
                break;
        }
    }
    if (mentions(text, {"database or disk is full", "No space left on device"}) ||
        code == QLatin1String("53100"))
        return EngineFailure::DiskFull;
    // 25006: a read-only transaction (a standby, or the database set read-only); 3D000: no
    // such database.
    static const QRegularExpression noDatabase(QStringLiteral("database \".*\" does not exist"));
    if (mentions(text, {"readonly database", "unable to open database file"}) ||
        noDatabase.match(text).hasMatch() || code == QLatin1String("25006") ||
        code == QLatin1String("3D000"))
        return EngineFailure::ReadOnlyOrMissing;
    // Class 08: the connection failed; 57P01-57P03: the server shutting down or starting up.
    // libpq's own texts carry no code; a refused login ("password authentication failed")
    // is no network failure and keeps its text.
    if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") ||
        code == QLatin1String("57P02") || code == QLatin1String("57P03") ||
        (error.type() == QSqlError::ConnectionError && text.trimmed().isEmpty()) ||
        mentions(text,
                 {"server closed the connection", "could not connect to server",
                  "no connection to the server", "terminating connection", "the database system is",
                  "could not receive data from server", "could not send data to server",
                  "Is the server running", "Connection refused", "timeout expired",
                  "could not translate host name", "Network is unreachable", "No route to host",
                  "SSL SYSCALL error", "connection not open"}))
        return EngineFailure::ServerUnreachable;
    return EngineFailure::Other;
}

DbError engineError(const QSqlError& error) {
    const QString engine = engineTextOf(error);
    QString message;
    switch (classifyEngineError(error)) {
        case EngineFailure::DiskFull:
            message = QStringLiteral("O disco do banco de dados está cheio. Avise o suporte.");
            break;
        case EngineFailure::ReadOnlyOrMissing:
            message = QStringLiteral(
                "O banco de dados está somente para leitura ou não foi encontrado. Avise o "
                "suporte.");
            break;
        case EngineFailure::ServerUnreachable:
            message = QStringLiteral(
                "Sem comunicação com o servidor do banco de dados. Verifique a rede e tente de "
                "novo.");
            break;
        case EngineFailure::Other:
            message = engine.isEmpty() ? QStringLiteral(
                                             "O banco de dados falhou sem dizer o motivo. Tente de "
                                             "novo; se continuar, avise o suporte.")
                                       : engine;
            break;
    }
    // Equal when an Other failure came with text: the operator already sees the engine's words, so
    // nothing is logged and engineText() stays empty.
    if (message == engine)
        return DbError(message);
    // Calling an empty std::function would throw, hence the test. A failure without text is logged
    // by its native code, as there is nothing else to tell it by.
    if (engineLog())
        engineLog()(engine.isEmpty() ? QStringLiteral("Falha do banco de dados sem texto (%1)")
                                           .arg(error.nativeErrorCode())
                                     : engine);
    return DbError(message, engine);
}

void setEngineErrorLog(std::function<void(const QString&)> sink) {
    engineLog() = std::move(sink);
}

}  // namespace db
