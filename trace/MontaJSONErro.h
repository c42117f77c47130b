#pragma once
// The local failure text: what the client logs as the answer of a request that got none (the
// service unreachable, an authentication refused, a body that could not be built).

#include <QString>

namespace trace {

// {"msg":"<mensagem>","success":false}, the message inserted as it is, without escaping: a
// message with a quote or a line break therefore gives a text that is not valid JSON, and the
// log recognises it by its shape (ehFalhaLocal).
QString MontaJSONErro(const QString& mensagem);

// Whether texto has the shape MontaJSONErro gives, whatever the message inside.
bool ehFalhaLocal(const QString& texto);

}  // namespace trace
