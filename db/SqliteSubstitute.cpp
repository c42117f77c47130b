#include "SqliteSubstitute.h"

#include <sqlite3.h>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <utility>

#include "DbError.h"
#include "PasswordHash.h"
#include "SqlDates.h"
#include "SqlScript.h"
#include "SqliteOracleFunctions.h"

namespace db {

namespace {

// State of one connection's session: what Oracle keeps per session.
struct SessionState {
    QByteArray user;
    double company = 0;
    QByteArray roleNonce;  // the role challenge handed out and not yet answered
};

const char* const kLoginRefused = "ORA-01017: nome de usuário/senha inválido; logon negado";

sqlite3* handleOf(const QSqlDatabase& db) {
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("O driver SQLite não expôs sua conexão."));
    return *static_cast<sqlite3* const*>(v.constData());
}

SessionState* stateOf(sqlite3_context* ctx) {
    return static_cast<SessionState*>(sqlite3_user_data(ctx));
}

void resultText(sqlite3_context* ctx, const QByteArray& text) {
    sqlite3_result_text(ctx, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Runs a one-value statement on the connection the function was called from.
bool queryOne(sqlite3* db, const char* sql, const QByteArray& bindText, sqlite3_int64* out,
              QByteArray* error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db);
        return false;
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);
    if (!bindText.isNull())
        sqlite3_bind_text(stmt, 1, bindText.constData(), static_cast<int>(bindText.size()),
                          SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        *out = sqlite3_column_int64(stmt, 0);
        return true;
    }
    if (rc == SQLITE_DONE) {
        error->clear();
        return false;
    }
    *error = sqlite3_errmsg(db);
    return false;
}

void fnSysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    // The substitute server's clock may be set apart from the workstation's, so the stations'
    // clock check can be exercised.
    sqlite3_int64 offset = 0;
    QByteArray error;
    if (!queryOne(sqlite3_context_db_handle(ctx),
                  "SELECT DESLOCAMENTO_SEGUNDOS FROM ZELTA.SUBSTITUTO_RELOGIO LIMIT 1",
                  QByteArray(), &offset, &error) &&
        !error.isEmpty()) {
        sqlite3_result_error(ctx, error.constData(), -1);
        return;
    }
    const QDateTime now = QDateTime::currentDateTime().addSecs(offset);
    resultText(ctx, dateTimeToStoredText(now).toUtf8());
}

void fnUser(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, stateOf(ctx)->user);
}

void fnGetEmpresa(sqlite3_context* ctx, int, sqlite3_value**) {
    const double c = stateOf(ctx)->company;
    if (c == static_cast<double>(static_cast<sqlite3_int64>(c)))
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(c));
    else
        sqlite3_result_double(ctx, c);
}

void fnSetEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
    stateOf(ctx)->company =
        sqlite3_value_type(argv[0]) == SQLITE_NULL ? 0 : sqlite3_value_double(argv[0]);
    sqlite3_result_null(ctx);
}

void fnNothing(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_null(ctx);
}

void fnNextval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QByteArray name =
        QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))).toUpper();
    static const QRegularExpression shape(
        QStringLiteral("^([A-Z_][A-Z0-9_]*)\\.[A-Z_][A-Z0-9_]*$"));
    const auto m = shape.match(QString::fromLatin1(name));
    if (!m.hasMatch()) {
        sqlite3_result_error(ctx, "nome de sequência inválido", -1);
        return;
    }
    // The schema part was checked to be an identifier just above, so it may be spliced.
    const QByteArray sql = "UPDATE " + m.captured(1).toLatin1() +
                           ".SEQUENCIAS SET VALOR = VALOR + 1 WHERE NOME = ?1 RETURNING VALOR";
    sqlite3_int64 value = 0;
    QByteArray error;
    if (!queryOne(sqlite3_context_db_handle(ctx), sql.constData(), name, &value, &error)) {
        const QByteArray msg = error.isEmpty() ? "a sequência " + name + " não existe" : error;
        sqlite3_result_error(ctx, msg.constData(), -1);
        return;
    }
    sqlite3_result_int64(ctx, value);
}

// The suite role's stored salt and hash; false when the installation has none.
bool storedRolePassword(sqlite3* db, PasswordHash* stored) {
    sqlite3_stmt* stmt = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT SAL, HASH FROM main.PAPEL_SENHA WHERE PAPEL = 'ZELTA_USER'",
                           -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        stored->salt = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        stored->hash = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        found = true;
    }
    sqlite3_finalize(stmt);
    return found;
}

// The role challenge: the stored salt and a fresh nonce, "salt:nonce". Without a stored
// password a random salt goes out all the same, and the answer is refused.
void fnRoleChallenge(sqlite3_context* ctx, int, sqlite3_value**) {
    PasswordHash stored;
    if (!storedRolePassword(sqlite3_context_db_handle(ctx), &stored))
        stored.salt = newRoleNonce().left(32);
    stateOf(ctx)->roleNonce = newRoleNonce();
    resultText(ctx, stored.salt + ':' + stateOf(ctx)->roleNonce);
}

void fnSetRole(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const char* given = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // A nonce answers one proof only, right or wrong.
    const QByteArray nonce = std::exchange(stateOf(ctx)->roleNonce, QByteArray());
    PasswordHash stored;
    const bool ok = given && storedRolePassword(sqlite3_context_db_handle(ctx), &stored) &&
                    verifyRoleProof(QByteArray(given), stored, nonce);
    if (!ok) {
        sqlite3_result_error(ctx, "ORA-01979: senha ausente ou inválida para a função 'ZELTA_USER'",
                             -1);
        return;
    }
    sqlite3_result_null(ctx);
}

void deleteState(void* p) {
    delete static_cast<SessionState*>(p);
}

void registerFunctions(sqlite3* db, SessionState* state) {
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    static const Fn fns[] = {
        {"SYSDATE", 0, fnSysdate},
        {"ZELTA_USER", 0, fnUser},
        {"GET_EMPRESA", 0, fnGetEmpresa},
        {"SET_EMPRESA", 1, fnSetEmpresa},
        {"SET_NLS_PARAMETERS", 0, fnNothing},
        {"NEXTVAL", 1, fnNextval},
        {"DESAFIO_PAPEL_ZELTA_USER", 0, fnRoleChallenge},
        {"SET_ROLE_ZELTA_USER", 1, fnSetRole},
    };
    // The first registration owns the state and frees it when the connection closes.
    bool owner = true;
    for (const Fn& f : fns) {
        const int rc = sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8, state, f.fn,
                                                  nullptr, nullptr, owner ? deleteState : nullptr);
        if (rc != SQLITE_OK) {
            if (owner)
                delete state;
            throw DbError(QStringLiteral("Falha ao registrar a função %1 do substituto.")
                              .arg(QLatin1String(f.name)));
        }
        owner = false;
    }
    registerOracleFunctions(db);
}

void execOrThrow(QSqlDatabase& db, const QString& sql, const QString& bindFile = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    if (!bindFile.isNull())
        q.addBindValue(bindFile);
    if (!q.exec())
        throw engineError(q.lastError());
}

// Opens main.db and attaches the schema files; returns the opened database.
QSqlDatabase openFiles(const QString& connectionName, const QString& folder, bool create,
                       SessionState* state) {
    const QDir dir(folder);
    if (!create && !QFileInfo::exists(dir.filePath(QStringLiteral("main.db")))) {
        delete state;
        throw DbError(QStringLiteral("Banco SQLite não encontrado na pasta \"%1\".").arg(folder));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(dir.filePath(QStringLiteral("main.db")));
    // Two stations on one machine wait for each other's transactions instead of failing.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        delete state;
        throw engineError(db.lastError());
    }
    try {
        registerFunctions(handleOf(db), state);
        for (const QString& schema : substituteSchemas()) {
            const QString file = dir.filePath(schema + QStringLiteral(".db"));
            if (!create && !QFileInfo::exists(file))
                throw DbError(
                    QStringLiteral("Arquivo %1 do banco SQLite não encontrado.").arg(file));
            // The schema name comes from our own constant list, never from outside.
            execOrThrow(db, QStringLiteral("ATTACH DATABASE ? AS ") + schema, file);
        }
    } catch (...) {
        db.close();
        throw;
    }
    return db;
}

void createSessionObjects(QSqlDatabase& db) {
    for (const QString& statement :
         splitSqlScript(schemaFile(QStringLiteral("sqlite/session.sql"))))
        execOrThrow(db, statement);
}

bool checkLogin(QSqlDatabase& db, const QString& user, const QString& password, QString* error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT SAL, HASH, ITERACOES, BLOQUEADO FROM main.USUARIO_BANCO WHERE NOME = ?"));
    q.addBindValue(user);
    if (!q.exec())
        throw engineError(q.lastError());
    if (!q.next()) {
        // Spend the same time as a real check, so unknown names cannot be told apart.
        verifyLoginPassword(password, PasswordHash{QByteArray("00"), QByteArray(), 20000});
        *error = QString::fromUtf8(kLoginRefused);
        return false;
    }
    PasswordHash stored{q.value(0).toByteArray(), q.value(1).toByteArray(), q.value(2).toInt()};
    if (!verifyLoginPassword(password, stored)) {
        *error = QString::fromUtf8(kLoginRefused);
        return false;
    }
    if (q.value(3).toInt() == 1) {
        *error = QStringLiteral("ORA-28000: a conta está bloqueada");
        return false;
    }
    return true;
}

}  // namespace

const QStringList& substituteSchemas() {
    static const QStringList schemas{QStringLiteral("ZELTA"),     QStringLiteral("ZELTA_FIS"),
                                     QStringLiteral("ZELTA_RH"),  QStringLiteral("ZELTA_PCP"),
                                     QStringLiteral("ZELTA_MAT"), QStringLiteral("ZELTA_VEN"),
                                     QStringLiteral("ZELTA_PEC")};
    return schemas;
}

void openSqliteSubstitute(const QString& connectionName, const ServerAddress& address,
                          const ConnectionParams& params) {
    auto* state = new SessionState;
    const QString user = params.userName.trimmed().toUpper();
    state->user = user.toUtf8();
    QSqlDatabase db = openFiles(connectionName, address.sqliteFolder, false, state);
    try {
        QString error;
        if (!checkLogin(db, user, params.password, &error))
            throw DbError(error);
        createSessionObjects(db);
    } catch (...) {
        db.close();
        throw;
    }
}

void openSqliteSubstituteAsOwner(const QString& connectionName, const QString& folder,
                                 bool create) {
    auto* state = new SessionState;
    state->user = "ZELTA";
    QSqlDatabase db = openFiles(connectionName, folder, create, state);
    if (!create) {
        try {
            createSessionObjects(db);
        } catch (...) {
            db.close();
            throw;
        }
    }
}

}  // namespace db
