#include "SqlDialect.h"

#include <QRegularExpression>

#include "DbError.h"
#include "SqlDates.h"

namespace db {

namespace {

QString checkedRoutine(const QString& routine) {
    if (!isIdentifier(routine))
        throw DbError(QStringLiteral("Nome de rotina inválido: %1").arg(routine));
    return routine;
}

// SCHEMA.PACKAGE.NAME -> SCHEMA.PACKAGE__NAME: PostgreSQL has no packages.
QString postgresName(const QString& routine) {
    QStringList parts = checkedRoutine(routine).split(QLatin1Char('.'));
    if (parts.size() == 3)
        return parts[0] + QLatin1Char('.') + parts[1] + QStringLiteral("__") + parts[2];
    return parts.join(QLatin1Char('.'));
}

// SQLite has no schemas for functions: the substitute registers the routine's last name.
QString sqliteName(const QString& routine) {
    return checkedRoutine(routine).section(QLatin1Char('.'), -1);
}

QString argumentList(const QStringList& binds) {
    QStringList out;
    for (const QString& b : binds)
        out << (b.startsWith(QLatin1Char(':')) ? b : QLatin1Char(':') + b);
    return out.join(QStringLiteral(", "));
}

}  // namespace

bool isIdentifier(const QString& name) {
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*){0,2}$"));
    return re.match(name).hasMatch();
}

QString SqlDialect::currentDateTime() const {
    switch (backend_) {
        case Backend::Oracle:
            return QStringLiteral("SYSDATE");
        case Backend::Postgres:
            return QStringLiteral("ZELTA.SYSDATE()");
        case Backend::Sqlite:
            return QStringLiteral("SYSDATE()");
    }
    return {};
}

QString SqlDialect::currentUser() const {
    switch (backend_) {
        case Backend::Oracle:
            return QStringLiteral("user");
        // session_user stays the login while the suite's role is active, as Oracle's USER does.
        case Backend::Postgres:
            return QStringLiteral("session_user");
        case Backend::Sqlite:
            return QStringLiteral("ZELTA_USER()");
    }
    return {};
}

QString SqlDialect::sessionCompany() const {
    if (backend_ == Backend::Oracle)
        return QStringLiteral("ZELTA.PKG_ZELTA.Get_Empresa");
    return functionCall(QStringLiteral("ZELTA.PKG_ZELTA.GET_EMPRESA"));
}

QString SqlDialect::nextValue(const QString& sequence) const {
    checkedRoutine(sequence);
    switch (backend_) {
        case Backend::Oracle:
            return sequence + QStringLiteral(".NEXTVAL");
        case Backend::Postgres:
            return QStringLiteral("nextval('%1')").arg(sequence);
        case Backend::Sqlite:
            return QStringLiteral("NEXTVAL('%1')").arg(sequence.toUpper());
    }
    return {};
}

QString SqlDialect::functionCall(const QString& routine, const QStringList& binds) const {
    const QString args = argumentList(binds);
    switch (backend_) {
        case Backend::Oracle:
            return binds.isEmpty()
                       ? checkedRoutine(routine)
                       : checkedRoutine(routine) + QLatin1Char('(') + args + QLatin1Char(')');
        case Backend::Postgres:
            return postgresName(routine) + QLatin1Char('(') + args + QLatin1Char(')');
        case Backend::Sqlite:
            return sqliteName(routine) + QLatin1Char('(') + args + QLatin1Char(')');
    }
    return {};
}

QString SqlDialect::procedureCall(const QString& routine, const QStringList& binds) const {
    if (backend_ == Backend::Oracle) {
        const QString call = binds.isEmpty() ? checkedRoutine(routine)
                                             : checkedRoutine(routine) + QLatin1Char('(') +
                                                   argumentList(binds) + QLatin1Char(')');
        return QStringLiteral("BEGIN %1; END;").arg(call);
    }
    return QStringLiteral("SELECT ") + functionCall(routine, binds);
}

QString SqlDialect::enableRole(const QString& rolePassword) const {
    if (backend_ == Backend::Oracle) {
        static const QRegularExpression safe(QStringLiteral("^[A-Z0-9]+$"));
        if (!safe.match(rolePassword).hasMatch())
            throw DbError(QStringLiteral(
                "A senha do papel ZELTA_USER na configuração da instalação deve ter só letras "
                "maiúsculas e dígitos."));
        return QStringLiteral("SET ROLE ZELTA_USER IDENTIFIED BY ") + rolePassword;
    }
    return QStringLiteral("SELECT ") +
           functionCall(QStringLiteral("ZELTA.SET_ROLE_ZELTA_USER"), {QStringLiteral("prova")});
}

QString SqlDialect::roleChallenge() const {
    if (backend_ == Backend::Oracle)
        return {};
    return QStringLiteral("SELECT ") +
           functionCall(QStringLiteral("ZELTA.DESAFIO_PAPEL_ZELTA_USER"));
}

QString SqlDialect::crossSchemaView(const QString& view) const {
    return backend_ == Backend::Sqlite ? view.section(QLatin1Char('.'), -1) : view;
}

QString SqlDialect::derivedTableAlias(const QString& alias) const {
    return backend_ == Backend::Postgres ? QLatin1Char(' ') + alias : QString();
}

QString SqlDialect::suiteColumnName(const QString& reported) const {
    if (backend_ == Backend::Oracle || reported != reported.toLower())
        return reported;
    return reported.toUpper();
}

bool SqlDialect::foldsNamesToLowerCase() const {
    return backend_ == Backend::Postgres;
}

bool SqlDialect::likeIgnoresCase() const {
    return backend_ == Backend::Sqlite;
}

QVariant SqlDialect::bindable(const QVariant& value) const {
    return backend_ == Backend::Oracle ? value : dateToBindable(value);
}

bool SqlDialect::reportsColumnTypes() const {
    return backend_ != Backend::Sqlite;
}

}  // namespace db
