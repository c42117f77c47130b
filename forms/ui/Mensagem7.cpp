/*
 * Lays out one fixed window whose widgets overlap and lets the mode methods choose which of them
 * show. The caller picks a mode while the window is hidden; showEvent then sounds, resets the port
 * list and places the buttons to suit that mode. OK checks the ticked parts when p_manutencao is
 * set, hands over the port if its list is shown, and accepts; Cancel rejects. The caller learns
 * the outcome from vConfirmado, partsChoice or the onPortChosen callback.
 */
#include "Mensagem7.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "OperatorBox.h"
#include "Sounds.h"
#include "numedit/ui/NumEdit.h"

namespace {

constexpr int kWidth = 667;
// A lone OK button, 75 wide, is centred: (667 - 75) / 2 = 296.
constexpr int kOkAlone = 296;
// Together with Cancel at 358 to 433, OK at 234 leaves 234 pixels free on either side. A change to
// the window's width or to a button must keep these figures in step.
constexpr int kOkWithCancel = 234;

QCheckBox* tick(QWidget* parent, const char* name, const char* caption, int x) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    // All boxes start ticked, so maintenance mode begins with every piece and both halves chosen
    // and the operator takes away what is not wanted.
    box->setChecked(true);
    box->move(x, 6);
    return box;
}

}  // namespace

// The order matters: showEvent selects index 0, so PRN is what a plain OK on the port prompt
// returns.
const QStringList& TF_Mensagem7::portNames() {
    static const QStringList ports{QStringLiteral("PRN"),  QStringLiteral("TSPRN"),
                                   QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                                   QStringLiteral("LPT3"), QStringLiteral("COM1"),
                                   QStringLiteral("COM2"), QStringLiteral("COM3")};
    return ports;
}

TF_Mensagem7::TF_Mensagem7(QWidget* parent) : TCF_Single_Form7(parent) {
    setObjectName(QStringLiteral("F_Mensagem7"));
    setWindowTitle(QStringLiteral("Mensagem"));
    QWidget* area = clientArea();
    area->setFixedSize(kWidth, 190);

    Panel1 = new QFrame(area);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setGeometry(8, 8, kWidth - 16, 110);
    panelCaption_ = new QLabel(Panel1);
    panelCaption_->setObjectName(QStringLiteral("Panel1Caption"));
    panelCaption_->setAlignment(Qt::AlignCenter);
    panelCaption_->setGeometry(0, 0, Panel1->width(), Panel1->height());
    lblMensagem2 = new QLabel(Panel1);
    lblMensagem2->setObjectName(QStringLiteral("lblMensagem2"));
    lblMensagem2->setAlignment(Qt::AlignCenter);
    lblMensagem2->setWordWrap(true);
    lblMensagem2->setGeometry(8, 4, Panel1->width() - 16, Panel1->height() - 8);
    lblMensagem2->hide();

    // Covers the same place as Panel1, so showLargeMessage has to hide the panel before it shows
    // this label.
    lblMensagem = new QLabel(area);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    lblMensagem->setGeometry(8, 8, kWidth - 16, 104);
    lblMensagem->hide();

    // Lies over the right end of the panel once showEvent has moved it: the panel runs from 8 to
    // 659, the list from 535 to 645. Being created after Panel1, it is drawn on top.
    ComboBox1 = new QComboBox(area);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(portNames());
    ComboBox1->setFixedWidth(110);
    ComboBox1->hide();

    edtSeq = new TNumEdit(area);
    edtSeq->setObjectName(QStringLiteral("edtSeq"));
    edtSeq->setDecimals(0);
    edtSeq->setShowSeparator(true);
    edtSeq->setGeometry(535, 72, 110, 24);
    edtSeq->hide();

    pnlParametros = new QFrame(area);
    pnlParametros->setObjectName(QStringLiteral("pnlParametros"));
    pnlParametros->setGeometry(8, 120, kWidth - 16, 28);
    chkTraserio = tick(pnlParametros, "chkTraserio", "Traseiro", 8);
    chkDianteiro = tick(pnlParametros, "chkDianteiro", "Dianteiro", 108);
    chkPontaAgulha = tick(pnlParametros, "chkPontaAgulha", "Ponta De Agulha", 208);
    chkBandaA = tick(pnlParametros, "chkBandaA", "A", 380);
    chkBandaB = tick(pnlParametros, "chkBandaB", "B", 440);
    pnlParametros->hide();

    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), area);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(kOkAlone, 154, 75, 28);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_Mensagem7::SpeedButton1Click);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), area);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setGeometry(358, 154, 75, 28);
    connect(btnCancelar, &QPushButton::clicked, this, &TF_Mensagem7::btnCancelarClick);
    btnCancelar->hide();
}

QString TF_Mensagem7::panelCaption() const {
    return panelCaption_->text();
}

void TF_Mensagem7::setPanelCaption(const QString& caption) {
    panelCaption_->setText(caption);
}

void TF_Mensagem7::showLargeMessage(const QString& text, int fontSize) {
    Panel1->hide();
    QFont font = lblMensagem->font();
    font.setPointSize(fontSize);
    lblMensagem->setFont(font);
    lblMensagem->setFixedHeight(104);
    lblMensagem->setText(text);
    lblMensagem->show();
}

void TF_Mensagem7::showPanelMessage(const QString& text) {
    // The caption label fills the panel behind lblMensagem2, so a text left in it would show
    // through the message.
    setPanelCaption(QString());
    QFont font = Panel1->font();
    font.setPointSize(12);
    // The labels inside have no font of their own and take this size from the panel.
    Panel1->setFont(font);
    lblMensagem2->setText(text);
    lblMensagem2->show();
}

// Clears away the inputs of the other modes. Showing Cancel also makes showEvent shift OK to the
// left, so this belongs before the window is shown.
void TF_Mensagem7::askConfirmation(const QString& question) {
    pnlParametros->hide();
    ComboBox1->hide();
    edtSeq->hide();
    lblMensagem2->setText(question);
    lblMensagem2->show();
    btnCancelar->show();
}

void TF_Mensagem7::askPort(const QString& prompt, bool aposPesagem) {
    ComboBox1->show();
    setPanelCaption(prompt);
    // Leaves maintenance mode, so showEvent hides the tick boxes and OK does not ask for pieces or
    // halves.
    p_manutencao = false;
    p_AposPesagem = aposPesagem;
}

void TF_Mensagem7::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    playErrorSound();
    // Each show starts again at the first port; a choice made in an earlier show, or set before
    // this one, is lost.
    ComboBox1->setCurrentIndex(0);
    ComboBox1->move(535, 40);
    pnlParametros->setVisible(p_manutencao);
    // isVisibleTo tells whether the button is hidden within this window, whatever the state of the
    // window itself on the screen.
    SpeedButton1->move(btnCancelar->isVisibleTo(this) ? kOkWithCancel : kOkAlone,
                       SpeedButton1->y());
    // Asked for a port, the operator starts at the port list.
    if (ComboBox1->isVisibleTo(this))
        ComboBox1->setFocus();
}

// In maintenance mode a refused choice returns early: the operator gets a box, this window stays
// open with its ticks, and vConfirmado is not touched.
void TF_Mensagem7::SpeedButton1Click() {
    if (p_manutencao) {
        const QString caption = QStringLiteral("..::Informação::..");
        const PrintPartsChoice choice = partsChoice();
        if (!choice.anyPiece()) {
            showOperatorBox(
                this, BoxKind::Information, caption,
                QStringLiteral("É necessário informar uma das peças para realizar a impressão!"));
            return;
        }
        if (!choice.anyHalf()) {
            showOperatorBox(
                this, BoxKind::Information, caption,
                QStringLiteral("É necessário informar uma das bandas para realizar a impressão!"));
            return;
        }
    }
    vConfirmado = true;
    // The callback runs before accept(), so a caller waiting in exec() finds the port already
    // delivered when it returns. An unset callback is skipped.
    if (ComboBox1->isVisibleTo(this) && onPortChosen)
        onPortChosen(ComboBox1->currentText());
    accept();
}

PrintPartsChoice TF_Mensagem7::partsChoice() const {
    PrintPartsChoice choice;
    choice.traseiro = chkTraserio->isChecked();
    choice.dianteiro = chkDianteiro->isChecked();
    choice.pontaAgulha = chkPontaAgulha->isChecked();
    choice.bandaA = chkBandaA->isChecked();
    choice.bandaB = chkBandaB->isChecked();
    return choice;
}

void TF_Mensagem7::btnCancelarClick() {
    // Written explicitly because an earlier OK on the same window leaves it true.
    vConfirmado = false;
    reject();
}
