#include "MontaJSONErro.h"

#include <nlohmann/json.hpp>

namespace trace {

namespace {

// Constant views, not QString globals, so that another file's statics (a table of answers, say)
// may build a local failure text before this file's would be constructed.
constexpr QLatin1StringView kInicio("{\"msg\":");
constexpr QLatin1StringView kFim(",\"success\":false}");

// The message as a JSON string, quotes included. Pasted in as it was, a message holding a
// quote (a service's error text often quotes a field) or a line break (the slaughter
// schedule's failure text has one) left a text no JSON reader accepts, and the log then lost
// the entry's answer and read its message back with the braces around it. Characters that
// cannot be UTF-8 (a lone surrogate) become U+FFFD rather than failing the failure report.
QString jsonString(const QString& mensagem) {
    const std::string escaped = nlohmann::json(mensagem.toStdString())
                                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return QString::fromStdString(escaped);
}

}  // namespace

QString MontaJSONErro(const QString& mensagem) {
    return kInicio + jsonString(mensagem) + kFim;
}

QString MontaJSONErroAutenticacao(const QString& mensagem) {
    return QStringLiteral("{\"msg\": ") + jsonString(mensagem) +
           QStringLiteral(", \"success\": false}");
}

bool ehFalhaLocal(const QString& texto) {
    return texto.size() >= kInicio.size() + kFim.size() + 2 && texto.startsWith(kInicio) &&
           texto.endsWith(kFim) && texto.at(kInicio.size()) == QLatin1Char('"') &&
           texto.at(texto.size() - kFim.size() - 1) == QLatin1Char('"');
}

}  // namespace trace
