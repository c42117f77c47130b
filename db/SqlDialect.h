#pragma once
// The few pieces of SQL text that differ between Oracle, PostgreSQL and the SQLite substitute.
// Every other statement is written once and runs on all three.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "ServerAddress.h"

namespace db {

class SqlDialect final {
  public:
    // Not explicit: a backend names its dialect wherever one is asked for.
    SqlDialect(Backend backend = Backend::Sqlite) : backend_(backend) {}

    Backend backend() const { return backend_; }

    // Server date and time (Oracle SYSDATE).
    QString currentDateTime() const;
    // Name of the connected database user (Oracle USER).
    QString currentUser() const;
    // Company of the session (ZELTA.PKG_ZELTA.Get_Empresa).
    QString sessionCompany() const;
    // Next value of a sequence given as SCHEMA.NAME.
    QString nextValue(const QString& sequence) const;
    // An expression calling a stored function given as SCHEMA[.PACKAGE].NAME with bind names.
    QString functionCall(const QString& routine, const QStringList& binds = {}) const;
    // A statement calling a stored procedure (PL/SQL block on Oracle).
    QString procedureCall(const QString& routine, const QStringList& binds = {}) const;
    // The first session statement: enabling the suite's role with its password. Oracle cannot
    // bind a role password, so it is spliced after a character check. The substitutes never
    // see the password: roleChallenge() asks for the salt and a nonce ("salt:nonce"), and
    // enableRole() then takes the proof (roleProof) bound as :prova.
    QString enableRole(const QString& rolePassword) const;
    // Empty on Oracle, which takes the password itself.
    QString roleChallenge() const;

    // A suite view that reads several schemas, given as SCHEMA.NAME: the SQLite substitute keeps
    // such views per connection and reaches them without the schema.
    QString crossSchemaView(const QString& view) const;
    // What follows the closing parenthesis of a derived table: PostgreSQL refuses one without
    // an alias (" alias"); the others take none.
    QString derivedTableAlias(const QString& alias) const;
    // The name the suite's statements know a result column by. Oracle reports unquoted names
    // in upper case; the substitutes report them as written (PostgreSQL folded to lower case),
    // so a name without any upper-case letter can only be an unquoted one and is raised.
    QString suiteColumnName(const QString& reported) const;
    // PostgreSQL folds unquoted names to lower case: a statement that quotes a column must
    // quote the spelling the database reported, not the suite's.
    bool foldsNamesToLowerCase() const;
    // SQLite's LIKE ignores case, so a case-sensitive match takes GLOB there.
    bool likeIgnoresCase() const;
    // A value as a statement binds it: both substitutes take dates as text (SQLite stores them
    // so, and PostgreSQL would otherwise receive a time-zone-shifted stamp for a column without
    // zone).
    QVariant bindable(const QVariant& value) const;
    // Whether the driver reports a result column's type; SQLite knows only declared types, so
    // a computed column's type shows only in its values.
    bool reportsColumnTypes() const;

  private:
    Backend backend_;
};

// True for names made only of letters, digits, "_" and "$", optionally dotted (SCHEMA.TABLE):
// the only shape of name the system splices into statement text.
bool isIdentifier(const QString& name);

}  // namespace db
