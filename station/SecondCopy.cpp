/*
 * Checks a typed badge step by step and calls the station's print only when every check passes;
 * each earlier return tells the dialog why nothing was printed.
 */
#include "SecondCopy.h"

#include "SecondCopyBadge.h"
#include "SecondCopyCaller.h"
#include "session/SharedRoutines.h"

SecondCopy::Answer SecondCopy::print(const QString& typed, const QString& port) const {
    const QString badge = typed.trimmed();
    if (badge.isEmpty())
        return {};
    const QDate dataAbate = caller_.slaughterDate();
    const QVariant cracha = secondcopy::findClassifiedBadge(db_, secondcopy::badgeKey(badge),
                                                            dataAbate, EmpresaAtual(db_));
    if (cracha.isNull())
        return {Outcome::NotFound, QStringLiteral("Cracha não encontrado!")};
    // The lookup matched only the badge number, so a label from another day with the same number
    // would pass it; the date on the label tells them apart.
    const bool atClassification = caller_.callerName() == QLatin1String(kCallerClassificacaoFinal);
    // Only the classification station's badges carry their label date and half.
    if (atClassification) {
        const QDate printed = secondcopy::labelDate(badge);
        if (!printed.isValid())
            return {Outcome::InvalidDate, QStringLiteral("Data inválida")};
        if (printed != dataAbate)
            return {Outcome::WrongDate,
                    QStringLiteral("Data Etiqueta Inválida :") + secondcopy::labelDateText(badge)};
    }
    // Prints the badge stored in the record, not the typed text, which may carry the date and half
    // as well.
    caller_.SegundaVia(
        cracha.toString(), port,
        station::Band::orBoth(atClassification ? secondcopy::badgeHalf(badge) : QString()));
    return {Outcome::Printed, {}};
}
