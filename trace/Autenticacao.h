#pragma once
// The credentials of an external API as the database holds them (ZELTA_MAT.INTEGRACAO_API) with
// the company's CNPJ: read once, at construction. A missing row leaves its values empty; the
// request that uses them then fails and is logged by the client.
//
// SENHA is the plant's secret for the service: it goes into the authentication body and
// nowhere else (no log, message, exception or debug output).

#include <QString>

namespace db {
class Database;
}

namespace trace {

// Host and port as the client takes them from the stored URL: the text after the first "//",
// split at its first ":" (the port at most ten characters, a path after the port included).
// They describe the URL and nothing more: requests are built from BASEURL whole, so a service
// under "http://host:8080/api" is reached at host:8080 below "/api" although PORTA then reads
// "8080/api".
struct HostPorta {
    QString host;
    QString porta;
};
HostPorta separaHostPorta(const QString& url);

// CGC as stored ("12.345.678/0001-90") without its dots, slash and hyphen.
QString cnpjSemPontuacao(const QString& cgc);

class TFMXAutenticacao final {
  public:
    // apiId 0 takes the row whose NOME, upper-cased, is apiName; otherwise the row of that id.
    // Throws db::DbError when the database refuses the reads (never for missing rows).
    TFMXAutenticacao(db::Database& connection, int codigoEmpresa, const QString& apiName,
                     int apiId);

    const QString& EMAIL() const { return email_; }
    const QString& SENHA() const { return senha_; }
    const QString& CNPJ() const { return cnpj_; }
    const QString& BASEURL() const { return baseUrl_; }
    const QString& HOST() const { return host_; }
    const QString& PORTA() const { return porta_; }
    // The connection the values were read from; the caller keeps owning it.
    db::Database& SQLCONNECTION() const { return connection_; }

  private:
    db::Database& connection_;
    QString email_;
    QString senha_;
    QString cnpj_;
    QString baseUrl_;
    QString host_;
    QString porta_;
};

}  // namespace trace
