/*
 * Keeps the noted occurrences in the order they were added, refusing a second one with the same id
 * and band. The same id may stand once for each band.
 */
#include "OccurrenceList.h"

namespace {

QString refusal(const char* reason, const QString& codigo, station::Band banda) {
    return QString::fromUtf8(reason) + codigo + QStringLiteral(" para a banda ") + banda.text() +
           QStringLiteral(". Por favor verifique. ");
}

}  // namespace

void OccurrenceList::clear() {
    rows_.clear();
}

// The list is opened even when the addition is refused; an empty result means it was added.
std::optional<QString> OccurrenceList::add(station::Band banda, double id, const QString& codigo) {
    open();
    if (find(banda, id) >= 0)
        return refusal("Operação não permitida! Já adicionado a ocorrência ", codigo, banda);
    rows_.append(PendingOccurrence{id, banda, codigo});
    return std::nullopt;
}

std::optional<QString> OccurrenceList::remove(station::Band banda, double id,
                                              const QString& codigo) {
    open();
    const int row = find(banda, id);
    if (row < 0)
        return refusal("Operação não permitida! Não localizado a Ocorrência ", codigo, banda);
    rows_.removeAt(row);
    return std::nullopt;
}

// A row outside the list is ignored, which lets removeFirst() run on an empty list.
void OccurrenceList::removeAt(int row) {
    if (row >= 0 && row < rows_.size())
        rows_.removeAt(row);
}

// Both id and band must match; -1 means not noted.
int OccurrenceList::find(station::Band banda, double id) const {
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_.at(i).idOcorrenciaQualidade == id && rows_.at(i).banda == banda)
            return i;
    }
    return -1;
}
