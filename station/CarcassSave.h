#pragma once
// One save of the carcass in hand: from the badge in the field to the classification stored in
// one transaction, then the lists and the labels. The object lives for one save and holds its
// transaction: whatever way the save leaves, a transaction not committed is rolled back.

#include <QStringList>
#include <optional>

#include "station/ChamberDestinationCheck.h"

#include "db/Database.h"
#include "station/SaveParts.h"
#include "station/TraceabilityReport.h"

class CarcassSave final {
  public:
    explicit CarcassSave(const SaveParts& parts) : p_(parts) {}
    CarcassSave(const CarcassSave&) = delete;
    CarcassSave& operator=(const CarcassSave&) = delete;

    SaveResult run();

  private:
    // The checks before anything is written; a stop has told the operator why.
    std::optional<SaveResult> refusal();
    // The address checks before the transaction; false after telling the operator why.
    bool addressPasses();
    // The station chooses the address and the save stores one.
    bool addressedHere() const;
    // The record and what goes with it, in the transaction; messages wait until it ended. A
    // chamber question ends the attempt: rolled back, asked with no lock held, tried again.
    bool store();
    // One attempt at the transaction: true when committed; a chamber question to ask first.
    bool attempt(std::optional<ChamberQuestion>& pergunta, QString& porque);
    // The chamber's question for the half just stored: through when the operator answered this
    // very question and an entry of the reasons chosen is still due (written here).
    void chamberQuestion();
    // Throws AppError with the refusal when the halves are read out of order.
    void checkBandOrder();
    void writeRecord();
    void writeOccurrences();
    // False, after its message, when the other half was classified with another species.
    bool speciesMayChange();
    // The traceability service, the labels and then the lists after the commit; false when the
    // labels' layout is missing.
    bool afterCommit();
    // The lists, the address row and the chamber's totals as the save left them.
    void refreshAfterSave();
    // The lists changed by what was stored, the day read again behind.
    void listsAfterSave();
    // The classification in hand as the traceability service is told it.
    station::SavedClassification saved() const;
    // Tells the service; what stopped a send is kept for the operator until the labels are out.
    void report();
    // The chamber's totals for the address just used.
    void refreshTotals();
    // The screen ready for the next carcass.
    void clearScreen();
    void audit(const QString& text);

    SaveParts p_;
    std::optional<db::Transaction> transaction_;
    // What the transaction stored, for the service once it is committed.
    std::optional<station::SavedClassification> saved_;
    // The record's species and weighing as read, before the save changed them: where the
    // per-lot lists had it.
    QVariant especieAntes_, pesagemAntes_;
    // The operator's answer to the chamber's question, and the question it answered.
    struct ChamberAnswer {
        ChamberQuestion pergunta;
        QStringList motivos;
    };
    std::optional<ChamberAnswer> chamberAnswer_;
    // Why the traceability service could not be told, shown once the carcass is done with.
    QString reportFailure_;
};
