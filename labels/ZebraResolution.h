#pragma once
// Which template a workstation's label printer takes: the print head's resolution from the
// workstation's device row.

#include <QString>

namespace db {
class Database;
}

namespace labels {

// The workstation name used for the resolution lookup. It follows NomeEstacaoTrabalho except
// that a client name with "?" or "ÿ" is taken as it is, and only its first 15 characters are
// read (the lookup's buffer holds 16 with the terminator).
QString NomeEstacaoTrabalhoResolucao();
QString chooseResolutionWorkstationName(const QString& clientName, const QString& computerName);

// RESOLUCAO_IMPRESSORA_ZEBRA of the workstation's row for the session company, as text: "1"
// 203 dpi, "2" 300 dpi, "3" 600 dpi; empty when the column is null, "1" without a row.
QString ResolucaoImpressoraZebra(db::Database& db, const QString& estacao);

}  // namespace labels
