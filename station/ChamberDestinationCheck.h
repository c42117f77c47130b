#pragma once
// After the record is stored, inside the save's transaction: whether the carcass fits the
// destination of what its chamber address already holds on the day. When it does not, the
// operator is asked whether to go on; going on means giving the reason for the downgrade.

#include <QString>
#include <QVariant>
#include <functional>

#include "session/Band.h"

struct StationContext;
class StationControls;
class StationMessages;

// What the reason dialog is opened with when the operator goes on.
struct DowngradeReasons {
    double prioridade = 0;         // the destinations whose reasons are offered
    QString siglaDestino;          // the destination each reason is tested against
    QString siglaMenorPrioridade;  // the address's best destination, for the follow-up question
};

class ChamberDestinationCheck final {
  public:
    // askReasons opens the reason dialog; true when it recorded a reason.
    using AskReasons = std::function<bool(const DowngradeReasons&)>;

    ChamberDestinationCheck(const StationContext& context, StationControls& controls,
                            StationMessages& messages, AskReasons askReasons)
        : ctx_(context),
          controls_(controls),
          messages_(messages),
          askReasons_(std::move(askReasons)) {}

    // False when the save must roll back: the operator declined, or gave no reason.
    // registro: the ID_REGISTRO_ABATE just stored in endereco for that half.
    bool fits(const QVariant& registro, const QVariant& endereco, station::Band banda);

  private:
    const StationContext& ctx_;
    StationControls& controls_;
    StationMessages& messages_;
    AskReasons askReasons_;
};
