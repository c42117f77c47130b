// The demo plant's traceability service: the API row the station sends to and the addresses of
// the two operations it uses, matching tools/demo/trace-sim-demo.json, which trace-sim serves.
// The credentials are the demo's own and open nothing anywhere else.

#include <QString>
#include <QVariant>

#include "DemoPlantParts.h"
#include "db/Database.h"

namespace demo {

namespace {

constexpr int kTraceApi = 1;

}  // namespace

void fillTraceability(db::Database& owner, const QString& serviceUrl) {
    owner.exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, "
                              "USUARIO, SENHA, URL) VALUES (:id, 'ECOTRACE', :usuario, :senha, "
                              ":url)"),
               {{QStringLiteral("id"), kTraceApi},
                {QStringLiteral("usuario"), QStringLiteral("integracao@frigorifico.demo")},
                {QStringLiteral("senha"), QStringLiteral("senha-demo")},
                {QStringLiteral("url"), serviceUrl}});
    const struct {
        int id;
        const char* nome;
        const char* endereco;
    } recursos[] = {
        {1, "EnviaClassificacaoAbate", "/Ecotrace/EnviaClassificacaoAbate"},
        {2, "AtualizaPesoResgate", "/Ecotrace/AtualizaPesoResgate"},
    };
    for (const auto& r : recursos)
        owner.exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO "
                                  "(ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                                  "STORED_PROCEDURE) VALUES (:id, :api, :nome, :endereco)"),
                   {{QStringLiteral("id"), r.id},
                    {QStringLiteral("api"), kTraceApi},
                    {QStringLiteral("nome"), QString::fromLatin1(r.nome)},
                    {QStringLiteral("endereco"), QString::fromLatin1(r.endereco)}});
}

}  // namespace demo
