#pragma once
// The quality occurrences the operator notes on the carcass in hand: the band they are for,
// adding and removing them by the "+" and "-" buttons or by their code, and the delete mode.

#include <QString>

#include "session/Band.h"

class OccurrenceList;
class StationControls;
class StationDropDowns;
class StationListView;
class StationMessages;

class StationOccurrences final {
  public:
    StationOccurrences(OccurrenceList& pending, StationControls& controls, StationListView& lists,
                       StationDropDowns& dropDowns, StationMessages& messages)
        : pending_(pending),
          controls_(controls),
          lists_(lists),
          dropDowns_(dropDowns),
          messages_(messages) {}

    // The panel is shown: the codes open on the first, the band as the box shows it.
    void start();
    // The band box's band (the reader's band command).
    void chooseBand(const QString& item);
    // The band box's own list closed on text.
    void bandBoxClosed(const QString& text);
    station::Band banda() const { return banda_; }
    // The reader's occurrence code: that code is added (or removed in delete mode).
    void byCode(const QString& code);
    void setDeleteMode(bool on);
    bool deleteMode() const { return deleteMode_; }
    void plusPressed();
    void minusPressed();

  private:
    OccurrenceList& pending_;
    StationControls& controls_;
    StationListView& lists_;
    StationDropDowns& dropDowns_;
    StationMessages& messages_;
    station::Band banda_{station::Band::A};
    bool deleteMode_ = false;  // ModoExclusaoOcorrenciaAtivo
};
