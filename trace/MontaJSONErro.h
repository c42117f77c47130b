#pragma once
// The local failure text: what the client logs as the answer of a request that got none (the
// service unreachable, an authentication refused, a body that could not be built).

#include <QString>

namespace trace {

// {"msg":"<mensagem>","success":false}, without blanks, the message written as a JSON string:
// a quote, backslash or line break in it is escaped, so the text is always JSON the log can
// store and read the message back from unchanged.
QString MontaJSONErro(const QString& mensagem);

// The same failure as the logging authentication words it, with blanks after the colons and
// the comma: {"msg": "<mensagem>", "success": false}, the message escaped the same way.
QString MontaJSONErroAutenticacao(const QString& mensagem);

// Whether texto has the shape MontaJSONErro gives, whatever the message inside; also a text of
// that shape whose message went in unescaped, as older entries and other writers may have it.
bool ehFalhaLocal(const QString& texto);

}  // namespace trace
