#pragma once
// What the save writes into the record, from what the operator sees on the screen, and the
// traceability rules that may disqualify the carcass on the way. Every refusal has shown its
// message when it raises SilentStop; the save then rolls back.

#include <QVariant>

#include "station/SaveParts.h"
#include "station/StationView.h"

class SaveRules final {
  public:
    explicit SaveRules(const SaveParts& parts) : p_(parts) {}

    // Fills the record in hand and links its weighing; throws SilentStop on a refusal.
    void fill();

  private:
    // The key of the row of tabela whose description the field shows.
    QVariant idOf(const char* tabela, const char* coluna, StationControl campo,
                  const char* condicao) const;
    // The age's disqualifications when the operator changed it.
    void ageChanged(const QVariant& idade);
    void chronology(const QVariant& idade, bool idadeMudou);
    // Stops the save when the address's chamber has no place left.
    void chamberCapacity();
    // The weighing linked and claimed; the candidate class it brings.
    qlonglong linkWeighing();
    // Stops the save after the message shown.
    [[noreturn]] void stop(bool releaseRecord);

    SaveParts p_;
};
