/*
 * Fills the address list for the company and day and turns an address into chamber totals.
 * Whatever changes totals_ is pushed to the view at once, so the two agree; reload leaves the
 * totals as they were.
 */
#include "station/StorageAddressing.h"

#include "station/AddressQueries.h"
#include "station/ReferenceList.h"
#include "station/StationContext.h"

void StorageAddressing::reload(const QVariant& keep) {
    station::openAddressList(enderecos_, ctx_.db, ctx_.empresa, ctx_.dia());
    if (!keep.isNull())
        enderecos_.locate(keep);
}

void StorageAddressing::reopenTotals() {
    // With no current row a null address is passed on.
    reopenTotalsFor(enderecos_.current() >= 0 ? enderecos_.key() : QVariant());
}

void StorageAddressing::reopenTotalsFor(const QVariant& endereco) {
    totals_ = station::chamberTotals(ctx_.db, ctx_.dia(), endereco,
                                     ctx_.parametros.utilizaDesclassificacaoBanda == 1);
    lists_.showChamberTotals(totals_);
}

void StorageAddressing::closeTotals() {
    totals_ = ChamberTotals();
    lists_.showChamberTotals(totals_);
}
