#include "RespostaToken.h"

#include <nlohmann/json.hpp>

#include "TraceError.h"

namespace trace {

namespace {

// Whether a token can travel as a header value. A token holding a line break would end the
// header and let the answer write headers of its own into our next request; one holding other
// control or non-ASCII characters is mangled or refused on the way. Either way it cannot
// authenticate anything.
bool cabeNumCabecalho(const QString& token) {
    for (const QChar c : token)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

}  // namespace

QString tokenDaResposta(const QByteArray& corpo) {
    const auto resposta = nlohmann::ordered_json::parse(corpo.begin(), corpo.end(), nullptr, false);
    if (resposta.is_object()) {
        const auto membro = resposta.find("token");
        if (membro != resposta.end() && !membro->is_null()) {
            const QString token = QString::fromStdString(
                membro->is_string() ? membro->get<std::string>() : membro->dump());
            if (!cabeNumCabecalho(token))
                throw TraceError(QStringLiteral(
                    "Autenticação falhou: o token da resposta do serviço tem caracteres "
                    "inválidos"));
            return token;
        }
    }
    throw TraceError(QStringLiteral("Autenticação falhou: a resposta do serviço não traz o token"));
}

}  // namespace trace
