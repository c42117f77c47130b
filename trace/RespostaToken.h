#pragma once
// The token an authentication answer of the traceability service carries.

#include <QByteArray>
#include <QString>

namespace trace {

// The member "token" of an authentication's answer; a body that is not an object holding one
// is a failure. A token that is not text (a number, say) is taken as its JSON text, as the
// service's other members are. Throws TraceError; the errors do not repeat the body or the
// token: an authentication answer carries a credential, and the error ends up in the log.
QString tokenDaResposta(const QByteArray& corpo);

}  // namespace trace
