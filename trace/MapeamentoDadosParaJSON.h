#pragma once
// The mapping lists of the traceability bodies: for each operation, the members it sends in
// their order, the column each comes from and its kind. Each list is built on first use and
// lives as long as the module.

#include "DadosParaJSON.h"

namespace trace {

// The classification of a carcass half, from the station's classification query.
const MapaDadosParaJSON& MapaClassificacaoAbate();
// The rescue weight of a half.
const MapaDadosParaJSON& MapaAtualizaPesoResgate();
// One slaughter schedule row; the service wants every member, so those the plant does not keep
// are named by a blank column, which no row has, and always carry the default.
const MapaDadosParaJSON& MapaEscalaAbate();
// One producer invoice of a schedule.
const MapaDadosParaJSON& MapaNotaFiscal();
// A slaughter lot and its supplier invoices.
const MapaDadosParaJSON& MapaCorrelacionamento();
// A carcass half whose barcode is requested.
const MapaDadosParaJSON& MapaCodigoBarras();
// A weight to cancel.
const MapaDadosParaJSON& MapaCancelaPeso();
// A corrected weight.
const MapaDadosParaJSON& MapaAtualizaPeso();

}  // namespace trace
