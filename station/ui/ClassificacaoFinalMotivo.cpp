#include "ClassificacaoFinalMotivo.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "forms/ui/Mensagem7.h"

namespace {

bool isEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & ~Qt::KeypadModifier);
}

}  // namespace

TickComboBox::TickComboBox(QWidget* parent) : QComboBox(parent) {
    // The plain item delegate draws the tick boxes; the menu-like one draws the current item.
    setItemDelegate(new QStyledItemDelegate(this));
    setMaxVisibleItems(6);
    QFont large = font();
    large.setPointSize(14);
    large.setBold(true);
    setFont(large);
    // combobox-popup 0: a list under the box of six rows, whatever the style would do.
    setStyleSheet(
        QStringLiteral("QComboBox { combobox-popup: 0; }"
                       "QComboBox:focus { background-color: red; color: white; }"));
    // Ours come after the list's own filters, so they see the list's clicks and Enter first.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    view()->window()->installEventFilter(this);
}

void TickComboBox::setItems(const QStringList& texts, const QList<int>& ticked) {
    // The same items with other texts keep their rows, so an open list stays where it is.
    if (count() != texts.size()) {
        clear();
        addItems(texts);
    }
    auto* items = qobject_cast<QStandardItemModel*>(model());
    for (int row = 0; row < count(); ++row) {
        setItemText(row, texts[row]);
        if (items)
            items->item(row)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                                       Qt::ItemIsUserCheckable);
        setItemData(row, int(ticked.contains(row) ? Qt::Checked : Qt::Unchecked),
                    Qt::CheckStateRole);
    }
    update();
}

QList<int> TickComboBox::tickedItems() const {
    QList<int> ticked;
    for (int row = 0; row < count(); ++row)
        if (itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked)
            ticked << row;
    return ticked;
}

QString TickComboBox::tickedText() const {
    QStringList texts;
    for (int row : tickedItems())
        texts << itemText(row);
    return texts.join(QLatin1Char(';'));
}

void TickComboBox::toggle(int row) {
    const bool ticked = itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked;
    setItemData(row, int(ticked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
    update();
}

void TickComboBox::showPopup() {
    if (!open_ && onOpening)
        onOpening();
    open_ = true;
    QComboBox::showPopup();
}

void TickComboBox::hidePopup() {
    QComboBox::hidePopup();
    closed();
}

void TickComboBox::closed() {
    if (!open_)
        return;
    open_ = false;
    if (onClosed)
        onClosed();
}

void TickComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = tickedText();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool TickComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // A click ticks or unticks the item; the list stays open for the next one.
        const QModelIndex index =
            view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index.isValid()) {
            toggle(index.row());
            return true;
        }
    } else if (watched == view() &&
               (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        // Enter closes the list and nothing else: taken here, it does not choose an item and
        // does not reach the form, which would open the list again.
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key)) {
            key->accept();
            if (event->type() == QEvent::KeyPress)
                hidePopup();
            return true;
        }
    } else if (watched == view()->window() && event->type() == QEvent::Hide) {
        // Escape or a click elsewhere closes the list without hidePopup().
        closed();
    }
    return QComboBox::eventFilter(watched, event);
}

TF_ClassificacaoFinalMotivo::TF_ClassificacaoFinalMotivo(DisqualificationReasons& reasons,
                                                         QWidget* parent)
    : TCF_Single_Form7(parent), reasons_(reasons) {
    setObjectName(QStringLiteral("F_ClassificacaoFinalMotivo"));
    setWindowTitle(QStringLiteral("Motivo de Desclassificação"));

    // "&Ok" at the left edge, a separator, then the form's close button as "&Cancelar".
    btnOk = addToolButton(QStringLiteral("btnOk"), QStringLiteral("&Ok"),
                          QStringLiteral("Confirma a operação"));
    auto* bar = qobject_cast<QHBoxLayout*>(ToolBar1->layout());
    bar->removeWidget(btnOk);
    bar->insertWidget(0, btnOk);
    auto* separator = new QFrame(ToolBar1);
    separator->setObjectName(QStringLiteral("ToolButton1"));
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    bar->insertWidget(1, separator);
    btnCancelar = B_Sair;
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    disconnect(btnCancelar, nullptr, this, nullptr);
    connect(btnOk, &QToolButton::clicked, this, [this] { guarded([this] { reasons_.ok(); }); });
    connect(btnCancelar, &QToolButton::clicked, this,
            [this] { guarded([this] { reasons_.cancel(); }); });

    auto* layout = new QVBoxLayout(clientArea());
    cmbMotivo = new TickComboBox(clientArea());
    cmbMotivo->setObjectName(QStringLiteral("cmbMotivo"));
    cmbMotivo->setMinimumWidth(360);
    layout->addWidget(cmbMotivo);
    cmbMotivo->onOpening = [this] { guarded([this] { reasons_.listOpening(); }); };
    cmbMotivo->onClosed = [this] { guarded([this] { reasons_.listClosing(); }); };

    reasons_.attach(*this);
}

void TF_ClassificacaoFinalMotivo::runModal() {
    // The reasons are read before the window shows: an error then never leaves it on screen.
    reasons_.shown();
    exec();
    if (error_)
        std::rethrow_exception(std::exchange(error_, nullptr));
}

void TF_ClassificacaoFinalMotivo::guarded(const std::function<void()>& step) {
    // The event loop cannot carry an exception: the error ends the dialog and runModal throws
    // it once exec() has returned.
    try {
        step();
    } catch (...) {
        error_ = std::current_exception();
        reject();
    }
}

void TF_ClassificacaoFinalMotivo::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    cmbMotivo->setFocus();
}

bool TF_ClassificacaoFinalMotivo::previewKey(QWidget* target, QKeyEvent* event) {
    // Enter on the box opens its list (the open list closes itself on Enter); elsewhere it
    // moves on as on every form.
    if (target == cmbMotivo && isEnter(event)) {
        cmbMotivo->showPopup();
        return true;
    }
    return TCF_Single_Form7::previewKey(target, event);
}

void TF_ClassificacaoFinalMotivo::showReasons(const QStringList& texts, const QList<int>& ticked) {
    cmbMotivo->setItems(texts, ticked);
}

QList<int> TF_ClassificacaoFinalMotivo::tickedReasons() const {
    return cmbMotivo->tickedItems();
}

bool TF_ClassificacaoFinalMotivo::confirm(const QString& question) {
    TF_Mensagem7 form(this);
    form.askConfirmation(question);
    form.exec();
    return form.vConfirmado;
}

void TF_ClassificacaoFinalMotivo::showMessage(const QString& text) {
    TF_Mensagem7 form(this);
    form.showLargeMessage(text, 12);
    form.exec();
}

void TF_ClassificacaoFinalMotivo::focusReasons() {
    activateWindow();
    cmbMotivo->setFocus();
}

void TF_ClassificacaoFinalMotivo::closeDialog() {
    if (reasons_.confirmed())
        accept();
    else
        reject();
}
