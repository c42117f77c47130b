#pragma once
// The station's reader-port routines: open the reader from the workstation's device record,
// close it keeping its settings, store the settings, and check a port before using it.

#include <QString>

#include "DeviceWarnings.h"
#include "ParametrizacaoPeriferico.h"

class ReaderPort;

// The local settings folder: the system's temporary folder followed by "QUINTARA/", created
// when missing; with a trailing separator.
QString PastaConfiguracao();

// Whether the port can be opened for reading and writing now. A port another program holds
// counts as unavailable.
bool PortaExiste(const QString& porta);

// Stores the port's settings in folder + file name; a blank folder means PastaConfiguracao().
// A file that cannot be written is not the operator's problem: errors are ignored.
void GravaConfiguracaoPorta(const ReaderPort* porta, const QString& pasta, const QString& arquivo);

// If the port is open: stores its settings in the folder's "PORT.INI" (blank folder:
// PastaConfiguracao()), purges its buffers and closes it.
void FechaPorta(ReaderPort* porta, const QString& pasta = QString());

// Opens the reader on the port the record names (without a device row: the port last stored
// in "PORT.INI"), with the record's line settings and packet strings. A null port or a missing
// or busy device is warned about; any failure returns false, never throws.
bool AbrePortaLeitor(ReaderPort* porta, const TParametrizacaoPeriferico& parametro,
                     DeviceWarnings& avisos, const QString& pasta = QString());
