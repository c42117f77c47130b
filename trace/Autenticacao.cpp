/*
 * Loads a company's CNPJ and one API's credentials with two queries in the constructor, after
 * which the object only hands out the values. Host and port are cut from the stored URL as plain
 * text, without checking that it is a valid URL.
 */
#include "Autenticacao.h"

#include "db/Database.h"
#include "db/Query.h"

namespace trace {

namespace {

const QString kCgc =
    QStringLiteral("SELECT CGC FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

// The row by name only while no id is given, then the row by id; ORDEM keeps that order.
const QString kCredenciais = QStringLiteral(
    "SELECT USUARIO, SENHA, URL, 1 AS ORDEM FROM ZELTA_MAT.INTEGRACAO_API "
    " WHERE UPPER(NOME) = :NOME AND :ID_POR_NOME = 0 "
    "UNION ALL "
    "SELECT USUARIO, SENHA, URL, 2 AS ORDEM FROM ZELTA_MAT.INTEGRACAO_API "
    " WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API "
    "ORDER BY 4");

constexpr qsizetype kPortaMaxima = 10;

}  // namespace

HostPorta separaHostPorta(const QString& url) {
    const qsizetype barras = url.indexOf(QStringLiteral("//"));
    const QString resto = barras < 0 ? url : url.mid(barras + 2);
    const qsizetype doisPontos = resto.indexOf(QLatin1Char(':'));
    if (doisPontos < 0)
        return {resto, {}};
    return {resto.left(doisPontos), resto.mid(doisPontos + 1, kPortaMaxima)};
}

QString cnpjSemPontuacao(const QString& cgc) {
    QString digits = cgc;
    digits.remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    return digits;
}

TFMXAutenticacao::TFMXAutenticacao(db::Database& connection, int codigoEmpresa,
                                   const QString& apiName, int apiId)
    : connection_(connection) {
    {
        db::Query q(connection_);
        q.prepare(kCgc);
        q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
        q.exec();
        if (q.next())
            cnpj_ = cnpjSemPontuacao(q.value(0).toString());
    }
    db::Query q(connection_);
    q.prepare(kCredenciais);
    q.bind(QStringLiteral("NOME"), apiName.toUpper());
    // The id is bound twice. 0 opens the branch by name, whose row sorts first; any other value,
    // such as 5, closes it and leaves only the branch by id. Only the first row is read.
    q.bind(QStringLiteral("ID_POR_NOME"), apiId);
    q.bind(QStringLiteral("ID_INTEGRACAO_API"), apiId);
    q.exec();
    // The CNPJ read above is kept even when there is no such API row.
    if (!q.next())
        return;
    email_ = q.value(0).toString();
    senha_ = q.value(1).toString();
    baseUrl_ = q.value(2).toString();
    const HostPorta hp = separaHostPorta(baseUrl_);
    host_ = hp.host;
    porta_ = hp.porta;
}

}  // namespace trace
