#include "DisqualificationReasons.h"

#include <stdexcept>
#include <utility>

#include "station/ClassificationRules.h"

namespace {

// The operator pressed OK without ticking a reason; the dialog stays open for one.
const QString kNothingTicked = QStringLiteral("Nenhum motivo selecionado! Por favor, verifique!");

}  // namespace

DisqualificationReasons::DisqualificationReasons(db::Database& db, ReasonRequest request)
    : db_(db), request_(std::move(request)) {}

ReasonDialogView& DisqualificationReasons::view() const {
    if (!view_)
        throw std::logic_error("DisqualificationReasons: no window attached");
    return *view_;
}

void DisqualificationReasons::shown() {
    confirmed_ = false;
    chosen_.clear();
    offered_ = reasons::offeredReasons(db_, request_.prioridade);
    QStringList codes;
    for (const reasons::OfferedReason& reason : offered_)
        codes << reason.sigla;
    view().showReasons(codes, offered_.isEmpty() ? QList<int>{} : QList<int>{0});
}

void DisqualificationReasons::listOpening() {
    showTexts(true);
}

void DisqualificationReasons::listClosing() {
    showTexts(false);
}

QList<int> DisqualificationReasons::ticked() const {
    // Only indexes of offered reasons count, in item order.
    const QList<int> reported = view().tickedReasons();
    QList<int> ticked;
    for (int i = 0; i < offered_.size(); ++i)
        if (reported.contains(i))
            ticked << i;
    return ticked;
}

void DisqualificationReasons::showTexts(bool descriptions) {
    // The items' texts change; what the operator ticked stays ticked.
    const QList<int> keep = ticked();
    QStringList texts;
    for (const reasons::OfferedReason& reason : offered_)
        texts << (descriptions ? reason.descricao : reason.sigla);
    view().showReasons(texts, keep);
}

void DisqualificationReasons::ok() {
    QStringList motivos;
    for (int i : ticked())
        motivos << offered_[i].sigla;
    if (motivos.isEmpty()) {
        view().showMessage(kNothingTicked);
        return;
    }
    if (reasonEntries(db_, request_, motivos, false) > 0) {
        confirmed_ = true;
        chosen_ = motivos;
        view().closeDialog();
        return;
    }
    const QString question =
        QStringLiteral("Carcaça não foi rebaixada para a procedência de origem ") +
        request_.siglaMenorPrioridade + QStringLiteral(", deseja informar outro motivo ? ");
    if (view().confirm(question)) {
        view().focusReasons();
        return;
    }
    view().closeDialog();
}

int reasonEntries(db::Database& db, const ReasonRequest& request, const QStringList& motivos,
                  bool write) {
    // Every half in the address shares the chamber's destination, so each gets the reasons
    // that downgrade it; a half that already has a reason for its band keeps its one entry.
    int entries = 0;
    const reasons::StoredHalf saving{request.registro, request.banda};
    for (const reasons::StoredHalf& half :
         reasons::halvesInAddress(db, request.dataAbate, request.endereco, saving)) {
        for (const QString& sigla : motivos) {
            if (!reasons::downgradesHalf(db, sigla, request.siglaDestino, half))
                continue;
            if (write)
                station::insertAnomaly(db, half.registro, QStringLiteral("NE"), sigla,
                                       QStringLiteral("FIN"), half.banda);
            ++entries;
        }
    }
    return entries;
}

void DisqualificationReasons::cancel() {
    confirmed_ = false;
    chosen_.clear();
    // A caller that gives up before any window showed the dialog has nothing to close.
    if (view_)
        view_->closeDialog();
}
