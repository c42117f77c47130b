#pragma once
// The cold-chamber address list of the slaughter day and the chamber totals of its current
// address: when they are read again and what the "Câmara:" box shows.

#include <QVariant>

#include "station/StationView.h"

class ReferenceList;
struct StationContext;

class StorageAddressing final {
  public:
    StorageAddressing(const StationContext& context, ReferenceList& enderecos,
                      StationListView& lists)
        : ctx_(context), enderecos_(enderecos), lists_(lists) {}

    // The addresses with room, on the first row, then on `keep` when it is still listed.
    void reload(const QVariant& keep = QVariant());
    // The totals of the list's current address; closed when it has none.
    void reopenTotals();
    // The totals of that address (read again, in the caller's transaction when there is one).
    void reopenTotalsFor(const QVariant& endereco);
    void closeTotals();
    const ChamberTotals& totals() const { return totals_; }

  private:
    const StationContext& ctx_;
    ReferenceList& enderecos_;
    StationListView& lists_;
    ChamberTotals totals_;
};
