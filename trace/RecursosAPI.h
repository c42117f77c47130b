#pragma once
// Where each operation of an external API is sent: the address of a resource row
// (ZELTA_MAT.INTEGRACAO_RECURSO) of one API, and the row's key, which keys the integration log
// entry of the request that follows.

#include <QString>

namespace db {
class Database;
}

namespace trace {

class TFMXRecursosAPI final {
  public:
    // apiId 0 finds the API by its name (compared in upper case); otherwise by that id, for the
    // object's whole life. Runs nothing yet.
    TFMXRecursosAPI(db::Database& connection, QString nomeApi, int apiId);

    // The resource's address (blanks trimmed) and ULTIMOIDINTEGRACAO := its key (0 without a
    // row). Throws RecursoNaoCadastrado when there is no row or its address is blank, and
    // db::DbError when the database refuses the read.
    QString LocalizaRecurso(const QString& nomeRecurso);
    qlonglong ULTIMOIDINTEGRACAO() const { return ultimoId_; }

    const QString& NOMEAPI() const { return nomeApi_; }
    db::Database& SQLConnection() const { return connection_; }

    // The operations the client knows, each by its resource name.
    QString EnviaClassificacaoAbate() {
        return LocalizaRecurso(QStringLiteral("EnviaClassificacaoAbate"));
    }
    QString AtualizaPesoResgate() { return LocalizaRecurso(QStringLiteral("AtualizaPesoResgate")); }
    QString ConsultaSequencialIA() { return LocalizaRecurso(QStringLiteral("ConsultaSequencial")); }
    QString EnviaCorrelacionamentoAbate() {
        return LocalizaRecurso(QStringLiteral("EnviaCorrelacionamentoAbate"));
    }
    QString SolicitaCodigoBarras() {
        return LocalizaRecurso(QStringLiteral("SolicitaCodigoBarras"));
    }
    QString EscalaAbate() { return LocalizaRecurso(QStringLiteral("EscalaAbate")); }
    QString CancelaPeso() { return LocalizaRecurso(QStringLiteral("CancelaPeso")); }
    QString CancelaPesoMorto() { return LocalizaRecurso(QStringLiteral("CancelaPesoMorto")); }
    QString AtualizaPeso() { return LocalizaRecurso(QStringLiteral("AtualizaPeso")); }

  private:
    db::Database& connection_;
    QString nomeApi_;
    int apiId_;
    qlonglong ultimoId_ = 0;
};

}  // namespace trace
