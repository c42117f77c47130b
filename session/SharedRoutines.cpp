/*
 * Small database routines shared by the stations: questions about the session, single-value
 * lookups and upkeep of the key lists in ZELTA.CLAUSULA_IN. The expressions that differ between
 * databases come from the connection's dialect. Values travel as bound parameters, while table and
 * column names pass requireIdentifier before they are joined into a statement. The two functions
 * ending in Sql only build text, and BuscaCampo and InsereClausulaIn run it.
 */
#include "SharedRoutines.h"

#include "SessionError.h"
#include "db/Database.h"
#include "db/Query.h"

namespace {

// A table or column name cannot be a bound parameter, so it has to be checked before it becomes
// part of the statement.
void requireIdentifier(const QString& name) {
    if (!db::isIdentifier(name))
        throw SessionError(QStringLiteral("Nome de tabela ou coluna inválido: \"%1\".").arg(name));
}

}  // namespace

QString UsuarioAtual(db::Database& db) {
    return db::scalar(
               db, QStringLiteral("select %1 \"USER\" from dual").arg(db.dialect().currentUser()))
        .toString();
}

int EmpresaAtual(db::Database& db) {
    return db::scalar(
               db, QStringLiteral("select %1 EMPRESA from dual").arg(db.dialect().sessionCompany()))
        .toInt();
}

QDateTime DataHoraServidor(db::Database& db) {
    return db::scalar(
               db,
               QStringLiteral("SELECT %1 \"Data\" FROM DUAL").arg(db.dialect().currentDateTime()))
        .toDateTime();
}

QVariant ConfiguracaoGlobal(db::Database& db, const QString& column) {
    requireIdentifier(column);
    return db::scalar(
        db, QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ZELTA.CONFIG_ZELTA"));
}

QString buscaCampoSql(const QString& table, const QString& column, const QString& keyColumn,
                      const QString& condition) {
    requireIdentifier(table);
    requireIdentifier(column);
    requireIdentifier(keyColumn);
    QString sql = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                  QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1");
    // The parentheses keep an OR inside condition from escaping the key match: "A = 1 OR B = 2"
    // still applies only to rows with the given key.
    if (!condition.isEmpty())
        sql += QStringLiteral("\nAND (") + condition + QLatin1Char(')');
    return sql;
}

QVariant BuscaCampo(db::Database& db, const QString& table, const QString& column,
                    const QString& keyColumn, const QVariant& key, const QString& condition) {
    db::Query q(db);
    q.prepare(buscaCampoSql(table, column, keyColumn, condition));
    q.addBind(key);
    q.exec();
    // No row and a null column both give an invalid QVariant, so the caller cannot tell them
    // apart. Otherwise the first row's value comes back as text, even from a numeric column.
    if (!q.next() || q.value(0).isNull())
        return {};
    return q.value(0).toString();
}

QString insereClausulaInSql(const QVariant& value) {
    QString column;
    // The C++ type of the value, not its content, picks the column: 5 goes to NUMERO, a QDate to
    // DATA, and the string "5" to CARACTER. Types outside the list, among them bool and 64-bit
    // integers, are refused.
    switch (value.typeId()) {
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Float:
        case QMetaType::Double:
            column = QStringLiteral("NUMERO ) ");
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            column = QStringLiteral("DATA )");
            break;
        case QMetaType::QString:
        case QMetaType::QByteArray:
        case QMetaType::QChar:
            column = QStringLiteral("CARACTER ) ");
            break;
        default:
            throw SessionError(QString::fromUtf8(kInvalidDataType));
    }
    return QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN ( CHAVE , \n") + column +
           QStringLiteral("\nVALUES ( :CHAVE , :DADOS )");
}

// Adds a single row, so a list of several values takes one call per value under the same chave. An
// unsupported type throws while the text is built, before anything is sent.
void InsereClausulaIn(db::Database& db, int chave, const QVariant& value) {
    db::Query q(db);
    q.prepare(insereClausulaInSql(value));
    q.bind(QStringLiteral("CHAVE"), chave);
    // A QChar is bound as a one-character string, matching the CARACTER column chosen for it.
    q.bind(QStringLiteral("DADOS"),
           value.typeId() == QMetaType::QChar ? QVariant(value.toString()) : value);
    q.exec();
}

// Empties one key's list and leaves the other keys alone; the result is the number of rows the
// database reports as deleted.
int ExcluiClausulaIn(db::Database& db, int chave) {
    db::Query q(db);
    q.prepare(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.bind(QStringLiteral("Chave"), chave);
    q.exec();
    return q.rowsAffected();
}
