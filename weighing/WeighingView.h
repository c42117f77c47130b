#pragma once
// What the weighing station needs from its screen besides what the classification station's
// collaborators use (StationView): the Yes/No question of the warning window and the grid of
// carcasses classified today.

#include <QList>
#include <QString>

#include "weighing/WeighingQueries.h"

class WeighingScreenParts {
  public:
    virtual ~WeighingScreenParts() = default;
    // The warning window (TF_Aviso) with Yes and No and no OK button: true for Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // "Carcaças Classificadas".
    virtual void showClassified(const QList<weighing::WeighedCarcass>& rows) = 0;
};
