#include "MontaJSONErro.h"

namespace trace {

namespace {

// Constant views, not QString globals, so that another file's statics (a table of answers, say)
// may build a local failure text before this file's would be constructed.
constexpr QLatin1StringView kInicio("{\"msg\":\"");
constexpr QLatin1StringView kFim("\",\"success\":false}");

}  // namespace

QString MontaJSONErro(const QString& mensagem) {
    return kInicio + mensagem + kFim;
}

bool ehFalhaLocal(const QString& texto) {
    return texto.size() >= kInicio.size() + kFim.size() && texto.startsWith(kInicio) &&
           texto.endsWith(kFim);
}

}  // namespace trace
