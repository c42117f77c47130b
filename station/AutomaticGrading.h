#pragma once
// The automatic grading asked of the traceability service's IA API while a carcass is
// identified: the quality of the half read goes into the quality selector, or the operator is
// told why it could not, the selector is cleared and the carcass stops there.

#include <QDate>
#include <QString>

class StationControls;
class StationDropDowns;
class StationMessages;
struct StationContext;

class AutomaticGrading final {
  public:
    AutomaticGrading(const StationContext& context, StationDropDowns& dropDowns,
                     StationControls& controls, StationMessages& messages)
        : ctx_(context), dropDowns_(dropDowns), controls_(controls), messages_(messages) {}

    // The quality of side `side` (1 half A, 2 otherwise) of slaughter sequence `sequence` on
    // `slaughterDay`. False, after the operator's message, when the carcass must stop. A company
    // that names no IA API is told so, and the carcass goes on without a quality from it.
    bool grade(const QString& sequence, int side, const QDate& slaughterDay);

  private:
    // The service's answer; empty when it gave none.
    QString ask(const QString& sequence, int side, const QDate& slaughterDay) const;
    // Tells the operator and clears the selector; false.
    bool fail(const QString& message);

    const StationContext& ctx_;
    StationDropDowns& dropDowns_;
    StationControls& controls_;
    StationMessages& messages_;
};
