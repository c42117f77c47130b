#pragma once
// The disqualification reason dialog's logic. When a carcass is stored in a chamber whose
// destination it does not fit, the operator ticks the reasons that downgrade the chamber's
// destination, and every half stored in the address that day (this carcass included) gets a
// history entry for each ticked reason that downgrades it. The save goes on only when one
// entry is due. The dialog runs before the save's transaction and writes nothing: no lock is
// held while the operator reads it. The save writes the entries of the reasons chosen
// (writeReasonEntries) inside its transaction, checking again that one is still due.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "station/DisqualificationReasonQueries.h"

namespace db {
class Database;
}

// What the chamber destination check hands the dialog.
struct ReasonRequest {
    double prioridade = 0;         // vPrioridade: the destinations whose reasons are offered
    QString siglaDestino;          // vSiglaDestino: tested against each reason
    QDate dataAbate;               // the slaughter date (whole day)
    QVariant endereco;             // ID_ENDERECO_ALMOXARIFADO the half is being stored in
    QVariant registro;             // ID_REGISTRO_ABATE being saved
    station::Band banda;           // vBanda
    QString siglaMenorPrioridade;  // SIGLA of the lowest-priority query's first row
};

// What the dialog's window shows and reports; tests fake it.
class ReasonDialogView {
  public:
    virtual ~ReasonDialogView() = default;
    // The reason box's items in order, the items at those indexes ticked, the others not.
    virtual void showReasons(const QStringList& texts, const QList<int>& ticked) = 0;
    // Indexes of the ticked items.
    virtual QList<int> tickedReasons() const = 0;
    // The message window's confirmation (OK and "&Cancelar"); true when confirmed.
    virtual bool confirm(const QString& question) = 0;
    // The message window with a message of its own.
    virtual void showMessage(const QString& text) = 0;
    virtual void focusReasons() = 0;
    virtual void closeDialog() = 0;
};

class DisqualificationReasons final {
  public:
    DisqualificationReasons(db::Database& db, ReasonRequest request);
    DisqualificationReasons(const DisqualificationReasons&) = delete;
    DisqualificationReasons& operator=(const DisqualificationReasons&) = delete;

    // The window that shows the dialog (a test's fake); attached before it is shown.
    void attach(ReasonDialogView& view) { view_ = &view; }

    // The dialog opens: the offered reasons by code, the first one ticked.
    void shown();
    // The list opens on the descriptions and closes on the codes, the ticks kept.
    void listOpening();
    void listClosing();
    // "&Ok": closes once an entry is due for a ticked reason, else tells or asks why not.
    void ok();
    // "&Cancelar": closes with nothing confirmed.
    void cancel();

    // True once the operator confirmed reasons of which one entry is due.
    bool confirmed() const { return confirmed_; }
    // The reasons confirmed (SIGLA), in the order offered.
    const QStringList& chosen() const { return chosen_; }
    const ReasonRequest& request() const { return request_; }

  private:
    ReasonDialogView& view() const;
    // Shows the codes or the descriptions, ticking the items ticked now.
    void showTexts(bool descriptions);
    QList<int> ticked() const;

    db::Database& db_;
    ReasonRequest request_;
    ReasonDialogView* view_ = nullptr;
    QList<reasons::OfferedReason> offered_;
    bool confirmed_ = false;
    QStringList chosen_;
};

// The history entries of the reasons (SIGLA) for every half stored in the request's address on
// its day, the request's own half included: each half gets each reason that downgrades it, once
// for its band. Written when `write`, else only counted; the number of entries either way.
int reasonEntries(db::Database& db, const ReasonRequest& request, const QStringList& motivos,
                  bool write);
