#pragma once
// The weighing station's carcass in hand: a badge to its open slaughter record, the check that
// it follows the last sequence printed, and the save that links it to its weighing and prints
// its labels.

#include <QString>
#include <memory>
#include <optional>

#include "weighing/WeighingQueries.h"

class BadgeEntry;
class StationControls;
class StationLabels;
class StationListView;
class StationMessages;
class WeighingScreenParts;
struct CarcassInHand;
struct StationContext;

namespace weighing {

class WeighingIdentification final {
  public:
    struct Parts {
        StationContext& ctx;
        CarcassInHand& carcass;  // the pending occurrences, the last badge and half printed
        StationControls& controls;
        StationListView& lists;
        WeighingScreenParts& screen;
        StationMessages& messages;
        BadgeEntry& entry;
        const std::unique_ptr<StationLabels>& etiquetas;  // null until the start-up made them
    };
    explicit WeighingIdentification(const Parts& parts) : p_(parts) {}

    // A packet from the serial reader.
    void packet(const QString& packet);
    // Enter in the badge field.
    void enter();
    // F9, "<F9> &Grava e Imprime" or the reader's save code: the record in hand, or the one the
    // badge field names.
    void save();
    // "Carcaças Classificadas" read again.
    void showClassified();

    // The record found and accepted, waiting for its save; nothing between carcasses.
    const std::optional<WeighingRecord>& inHand() const { return registro_; }

  private:
    // The badge field's text to its record; true when it is in hand.
    bool lookup();
    bool sequenceAccepted(int sequencia);
    // Shown when the badge names no open record.
    void notFound();

    Parts p_;
    std::optional<WeighingRecord> registro_;
};

}  // namespace weighing
