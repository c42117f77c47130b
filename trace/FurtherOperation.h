#pragma once
// One of the client's further operations run by name, for plant IT: the rows it sends come from
// a JSON file (an array of objects, one per row, members named as the operation's mapping list
// names its columns), not from the plant's own queries, which the station does not have for
// these operations.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>

#include "db/ResultRows.h"

namespace trace {

class TFMXEcoTrace;

// EscalaAbate, CorrelacionamentoAbate, SolicitaCodigoBarras, CancelaPeso, CancelaPesoMorto,
// AtualizaPeso.
QStringList furtherOperationNames();
// Throws TraceError naming the operations when name is not one of them.
void requireFurtherOperation(const QString& name);

// The rows of a JSON array of objects: the columns are the members of all rows in the order
// they first appear, a member a row lacks is null. Texts written as dates ("2026-12-15") or date
// and time ("2026-12-15T08:30:00") become dates, as a query gives them. Throws TraceError with
// what is wrong.
db::ResultRows rowsFromJson(const QByteArray& json);

struct FurtherOperation {
    QString name;
    db::ResultRows rows;   // the operation's dataset
    db::ResultRows notes;  // EscalaAbate: the producer invoices
    std::size_t row = 0;   // CorrelacionamentoAbate, AtualizaPeso: the row sent
};

// Runs it on a client set up by the caller; true when the service accepted it. Throws
// TraceError for a name that is not one of furtherOperationNames(), a row out of range, or what
// the operation itself raises.
bool runFurtherOperation(TFMXEcoTrace& eco, const FurtherOperation& operation);

}  // namespace trace
