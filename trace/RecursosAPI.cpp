#include "RecursosAPI.h"

#include <utility>

#include "TraceError.h"
#include "db/Database.h"
#include "db/Query.h"

namespace trace {

namespace {

// By the API's name while no id is given, then by its id; ORDEM keeps that order and the key
// makes "the first row" the same on every backend when a name is registered twice.
const QString kRecurso = QStringLiteral(
    "SELECT R.ID_INTEGRACAO_RECURSO, A.ID_INTEGRACAO_API, R.NOME_RECURSO, R.STORED_PROCEDURE, "
    "       1 AS ORDEM "
    "  FROM ZELTA_MAT.INTEGRACAO_RECURSO R "
    "  JOIN ZELTA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API "
    " WHERE R.NOME_RECURSO = :NOME_RECURSO AND UPPER(A.NOME) = UPPER(:NOME_API) "
    "   AND :ID_POR_NOME = 0 "
    "UNION ALL "
    "SELECT R.ID_INTEGRACAO_RECURSO, A.ID_INTEGRACAO_API, R.NOME_RECURSO, R.STORED_PROCEDURE, "
    "       2 AS ORDEM "
    "  FROM ZELTA_MAT.INTEGRACAO_RECURSO R "
    "  JOIN ZELTA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API "
    " WHERE R.NOME_RECURSO = :NOME_RECURSO_ID AND A.ID_INTEGRACAO_API = :ID_INTEGRACAO_API "
    "ORDER BY 5, 1");

}  // namespace

TFMXRecursosAPI::TFMXRecursosAPI(db::Database& connection, QString nomeApi, int apiId)
    : connection_(connection), nomeApi_(std::move(nomeApi)), apiId_(apiId) {}

QString TFMXRecursosAPI::LocalizaRecurso(const QString& nomeRecurso) {
    // A statement per lookup: the query is closed when it goes out of scope, whatever happens.
    db::Query q(connection_);
    q.prepare(kRecurso);
    q.bind(QStringLiteral("NOME_RECURSO"), nomeRecurso);
    q.bind(QStringLiteral("NOME_API"), nomeApi_);
    q.bind(QStringLiteral("ID_POR_NOME"), apiId_);
    q.bind(QStringLiteral("NOME_RECURSO_ID"), nomeRecurso);
    q.bind(QStringLiteral("ID_INTEGRACAO_API"), apiId_);
    q.exec();
    ultimoId_ = 0;
    QString endereco;
    if (q.next()) {
        ultimoId_ = q.value(0).toLongLong();
        endereco = q.value(3).toString().trimmed();
    }
    if (endereco.isEmpty())
        throw RecursoNaoCadastrado(
            QStringLiteral("%1 , Recurso não encontrado/não cadastrado").arg(nomeRecurso));
    return endereco;
}

}  // namespace trace
