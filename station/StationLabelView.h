#pragma once
// What the station's label commands need from the screen besides its messages: the two
// printer selectors, the "Gerando Etiquetas" gauge and the three label dialogs, each asked as
// one question so the commands run without widgets. The station's window implements it.

#include <QString>
#include <QStringList>
#include <optional>

namespace labels {
class LabelProgress;
}

// How the blank-label dialog opens.
struct BlankLabelRequest {
    qint64 layout = 0;    // the company's carcass layout; 0 when it has none
    QString description;  // that layout's description; empty when it is not active
    QStringList ports;    // port choices; none keeps the port list hidden
};

// How it closed.
struct BlankLabelAnswer {
    bool confirmed = false;
    qint64 layout = 0;  // 0 when the field was left empty
    int quantity = 0;
    QString port;  // the chosen port; empty when none was offered or chosen
};

class StationLabelView {
  public:
    virtual ~StationLabelView() = default;

    // The text of printer selector 1 or 2 (cmbPorta1, cmbPorta2); empty when none is chosen.
    virtual QString printerPort(int selector) const = 0;
    // How printer selector 1 or 2 did on its last job, for the station's status strip.
    virtual void showPrinterState(int selector, bool ok, const QString& text) = 0;
    // The gauge and its caption; the label engine shows them while it prints and hides them.
    virtual labels::LabelProgress& labelProgress() = 0;

    // The ports dialog (TF_ClassificacaoFinalPortasImpressoras) with these ports and "Ambas as
    // Portas" selected: nothing when it was not confirmed, else the chosen port, empty for
    // both.
    virtual std::optional<QString> askReprintPort(const QStringList& ports) = 0;
    // The layout dialog (TF_ClassificacaoFinalLayout), modal.
    virtual BlankLabelAnswer askBlankLabel(const BlankLabelRequest& request) = 0;
    // The second-copy dialog (TF_ClassificacaoFinalSegundaVia), modal. With showPorts it
    // offers the ports with "Ambas as Portas" selected. The dialog prints by calling the
    // station's SegundaVia itself.
    virtual void showSecondCopy(const QStringList& ports, bool showPorts) = 0;
    // The graphics upload window (TF_ImpressaoGRF7), modal; the layouts whose packages it
    // ticks are already listed under CLAUSULA_IN key 99.
    virtual void showGrfUpload() = 0;
};
