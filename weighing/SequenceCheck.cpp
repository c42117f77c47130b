/*
 * Compares a sequence with the last one printed and words the question for each way it can be out
 * of step.
 */
#include "weighing/SequenceCheck.h"

namespace weighing {

// With 7 printed last, 8 passes, 9 asks about a gap, 7 about a repeat and 6 about a later one.
std::optional<QString> sequenceQuestion(int sequencia, int ultimaImpressa) {
    const QString continuar = QStringLiteral("\rDeseja realmente continuar?");
    if (sequencia < ultimaImpressa)
        return QStringLiteral("Existe a sequência %1 posterior já impressa.").arg(ultimaImpressa) +
               continuar;
    if (sequencia == ultimaImpressa)
        return QStringLiteral("A sequência %1 já foi impressa.").arg(sequencia) + continuar;
    if (sequencia > ultimaImpressa + 1)
        return QStringLiteral("Existe sequência anterior a %1 não impressa.").arg(sequencia) +
               continuar;
    return std::nullopt;
}

}  // namespace weighing
