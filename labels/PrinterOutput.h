#pragma once
// Sending one finished template label to a printer port as its own job.

#include <QString>

namespace labels {

class PrinterChannels;

// Sends text followed by CR LF in UTF-8 to the port; a text that is blank after trimming is
// not sent. Throws LabelError whose message is always "Problemas ao abrir conexão com a porta
// <port> da impressora !"; causes() holds the step's own message and the system's text.
// usaUnicode tells that UNICODE placeholders were filled; the bytes sent are the same.
// False when the text was blank and nothing was sent.
bool EnviarParaImpressora(const PrinterChannels& impressoras, const QString& texto,
                          const QString& porta, bool usaUnicode);

}  // namespace labels
