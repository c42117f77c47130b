/*
 * Sets up and holds the main database session. The constructor registers runSessionStatements as
 * DBXConnection's after-connect step and a process-wide handler that sends engine errors to the
 * daily log; connectFromHostText then supplies the parameters and opens the connection. The set-up
 * enables the role, sets the NLS parameters and selects the company, in that order, and a failure
 * in one step keeps the later ones from running.
 */
#include "GlobalLibrary.h"

#include "ConnectionText.h"
#include "DailyLog.h"
#include "InstallationSettings.h"
#include "SessionError.h"
#include "db/DbError.h"
#include "db/PasswordHash.h"
#include "db/Query.h"

TGlobal_Library* Global_Library = nullptr;

TGlobal_Library::TGlobal_Library(const QString& connectionPrefix)
    : DBXConnection(connectionPrefix + QStringLiteral("DBXConnection")),
      SQLconectionThreads(connectionPrefix + QStringLiteral("SQLconectionThreads")) {
    DBXConnection.setAfterConnect(&TGlobal_Library::runSessionStatements);
    db::setEngineErrorLog([](const QString& engineText) {
        try {
            DailyLog(defaultLogFolder()).save(engineText, QLatin1String(kEngineLogName));
        } catch (const SessionError&) {
            // The operator already gets the database's failure; a log that cannot be written
            // must not replace it with its own.
        }
    });
}

TGlobal_Library::~TGlobal_Library() {
    db::setEngineErrorLog({});
}

void TGlobal_Library::connectFromHostText(const QString& text) {
    // The parameters go in before the connection opens because the after-connect set-up reads the
    // default company from them.
    DBXConnection.setParams(parseConnectionText(text));
    DBXConnection.open();
}

void TGlobal_Library::runSessionStatements(db::Database& connection) {
    // One statement object, each statement run before the next is set: the role first, since
    // the suite's objects are reached through it.
    db::Query q(connection);
    const QString rolePassword = installationRolePassword();
    const QString challengeSql = connection.dialect().roleChallenge();
    QByteArray proof;
    // An empty challenge text means this dialect has no challenge step: the proof stays empty and
    // is not bound below.
    if (!challengeSql.isEmpty()) {
        // The substitutes get a proof for their one-time nonce, never the password: statement
        // text reaches server logs and pg_stat_activity.
        q.prepare(challengeSql);
        q.exec();
        const QString challenge = q.next() ? q.value(0).toString() : QString();
        const qsizetype colon = challenge.indexOf(QLatin1Char(':'));
        // A missing row leaves an empty string, where indexOf gives -1, so this covers both no
        // answer and an answer with nothing before the colon. From "ab:cd", roleProof receives
        // "ab" and "cd".
        if (colon <= 0)
            throw db::DbError(
                QStringLiteral("O servidor não propôs o desafio da senha do papel ZELTA_USER."));
        proof = db::roleProof(rolePassword, challenge.left(colon).toLatin1(),
                              challenge.mid(colon + 1).toLatin1());
    }
    q.prepare(connection.dialect().enableRole(rolePassword));
    if (!challengeSql.isEmpty())
        q.bind(QStringLiteral("prova"), QString::fromLatin1(proof));
    q.exec();

    q.prepare(connection.dialect().procedureCall(QStringLiteral("ZELTA.SET_NLS_PARAMETERS")));
    q.exec();

    bool isNumber = false;
    double company = connection.params()
                         .extra.value(QLatin1String(kDefaultCompanyParam))
                         .trimmed()
                         .toDouble(&isNumber);
    if (!isNumber)
        company = 0;
    q.prepare(connection.dialect().procedureCall(QStringLiteral("ZELTA.PKG_ZELTA.SET_EMPRESA"),
                                                 {QStringLiteral("empresa")}));
    q.bind(QStringLiteral("empresa"), company);
    q.exec();
}

// Switches the company of the open session only. The connection parameters keep the host's
// default, so a new connect runs the set-up with that default again.
void TGlobal_Library::SetEmpresa(double empresa) {
    db::Query q(DBXConnection);
    q.prepare(DBXConnection.dialect().procedureCall(QStringLiteral("ZELTA.PKG_ZELTA.SET_EMPRESA"),
                                                    {QStringLiteral("empresa")}));
    q.bind(QStringLiteral("empresa"), empresa);
    q.exec();
}

void TGlobal_Library::SaveLog(const QString& msg, const QString& nome) const {
    DailyLog(defaultLogFolder()).save(msg, nome);
}
