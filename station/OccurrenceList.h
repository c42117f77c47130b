#pragma once
// Quality occurrences noted for the carcass in hand, per band, until the save stores them.

#include <QList>
#include <QString>
#include <optional>

#include "session/Band.h"

struct PendingOccurrence {
    double idOcorrenciaQualidade = 0;
    station::Band banda;
    QString codigo;  // as the drop-down shows it
};

class OccurrenceList final {
  public:
    bool isOpen() const { return open_; }
    // Opens the list empty (first use) and keeps what it holds otherwise.
    void open() { open_ = true; }
    // A record was loaded: nothing noted any more.
    void clear();

    // "+" in add mode: the refusal message when that occurrence is already noted for banda.
    std::optional<QString> add(station::Band banda, double id, const QString& codigo);
    // "+" in delete mode: the refusal message when it is not noted for banda.
    std::optional<QString> remove(station::Band banda, double id, const QString& codigo);
    // "-": the grid's row.
    void removeAt(int row);
    // The save stores and drops them one by one.
    void removeFirst() { removeAt(0); }

    const QList<PendingOccurrence>& rows() const { return rows_; }
    int size() const { return static_cast<int>(rows_.size()); }

  private:
    int find(station::Band banda, double id) const;

    QList<PendingOccurrence> rows_;
    bool open_ = false;
};
