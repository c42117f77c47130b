#pragma once
// Sending one finished template label to a printer port as its own job.

#include <QString>

namespace labels {

class PrinterChannels;

// Sends text followed by CR LF in UTF-8 to the port; a text that is blank after trimming is
// not sent (false). A network printer is asked its status first only when the text is a ZPL
// label (it holds ^XA). Throws PrinterError: "Problemas ao abrir conexão com a porta <port> da
// impressora !" when the port could not be opened, "A etiqueta não chegou à impressora da
// porta <port> !" when writing or closing the open port failed; causes() holds the step's own
// message and, last, the cause in the system's or the channel's words.
// usaUnicode tells that UNICODE placeholders were filled; the bytes sent are the same.
bool EnviarParaImpressora(const PrinterChannels& impressoras, const QString& texto,
                          const QString& porta, bool usaUnicode);

}  // namespace labels
