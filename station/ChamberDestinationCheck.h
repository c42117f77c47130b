#pragma once
// Whether the carcass fits the destination of what its chamber address already holds on the
// day, read inside the save's transaction once the record is stored. When it does not, the
// save rolls back and the operator is asked, with no lock held, whether to go on; going on
// means giving the reasons for the downgrade, which the save's next transaction writes after
// finding the same question again.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "session/Band.h"
#include "station/DisqualificationReasons.h"

struct StationContext;
class StationControls;
class StationMessages;

// What the reason dialog is opened with when the operator goes on.
struct DowngradeReasons {
    double prioridade = 0;         // the destinations whose reasons are offered
    QString siglaDestino;          // the destination each reason is tested against
    QString siglaMenorPrioridade;  // the address's best destination, for the follow-up question
    bool operator==(const DowngradeReasons&) const = default;
};

// The question a half put in the address raises, and the reasons going on asks for.
struct ChamberQuestion {
    QString pergunta;
    DowngradeReasons reasons;
    bool operator==(const ChamberQuestion&) const = default;
};

class ChamberDestinationCheck final {
  public:
    // askReasons opens the reason dialog; the reasons (SIGLA) confirmed, none when cancelled.
    using AskReasons = std::function<QStringList(const DowngradeReasons&)>;

    ChamberDestinationCheck(const StationContext& context, StationControls& controls,
                            StationMessages& messages, AskReasons askReasons)
        : ctx_(context),
          controls_(controls),
          messages_(messages),
          askReasons_(std::move(askReasons)) {}

    // The question for the half of registro (ID_REGISTRO_ABATE) just stored in endereco; none
    // when it fits. Reads only; a chamber not released is a warning to the operator.
    std::optional<ChamberQuestion> question(const QVariant& registro, const QVariant& endereco,
                                            station::Band banda);
    // Asks the question and, when the operator goes on, the reasons; none when the operator
    // declined or gave none (the address list then has the focus). No transaction may be open.
    QStringList ask(const ChamberQuestion& question);
    // What the reason dialog and the save's entries are given for the half of registro in
    // endereco.
    ReasonRequest reasonRequest(const DowngradeReasons& reasons, const QVariant& registro,
                                const QVariant& endereco, station::Band banda) const;

  private:
    const StationContext& ctx_;
    StationControls& controls_;
    StationMessages& messages_;
    AskReasons askReasons_;
};
