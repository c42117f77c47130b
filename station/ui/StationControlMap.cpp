/*
 * Each call looks the control up in the map that add() fills, then casts the widget to a kind that
 * can do the job. A control that was never added, or a widget of the wrong kind, makes a setter do
 * nothing and a getter answer false or empty text. Visibility is measured against root_, and focus
 * is read from it.
 */
#include "station/ui/StationControlMap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void StationControlMap::setVisible(StationControl control, bool visible) {
    if (QWidget* w = widget(control)) {
        w->setVisible(visible);
        // Raising puts the combo box above any sibling that overlaps it and would otherwise cover
        // it.
        if (visible && qobject_cast<QComboBox*>(w))
            w->raise();
    }
}

bool StationControlMap::isVisible(StationControl control) const {
    const QWidget* w = widget(control);
    // isVisibleTo leaves the window's own state out: a control not hidden inside root_ counts as
    // visible even before the window is shown.
    return w && w->isVisibleTo(&root_);
}

void StationControlMap::setEnabled(StationControl control, bool enabled) {
    if (QWidget* w = widget(control))
        w->setEnabled(enabled);
}

bool StationControlMap::isEnabled(StationControl control) const {
    const QWidget* w = widget(control);
    return w && w->isEnabled();
}

void StationControlMap::setChecked(StationControl control, bool checked) {
    if (auto* box = qobject_cast<QCheckBox*>(widget(control)))
        box->setChecked(checked);
}

bool StationControlMap::isChecked(StationControl control) const {
    const auto* box = qobject_cast<const QCheckBox*>(widget(control));
    return box && box->isChecked();
}

void StationControlMap::setText(StationControl control, const QString& text) {
    QWidget* w = widget(control);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentText(text);
}

QString StationControlMap::text(StationControl control) const {
    const QWidget* w = widget(control);
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    return {};
}

void StationControlMap::focus(StationControl control) {
    if (QWidget* w = widget(control); w && canFocus(control))
        w->setFocus(Qt::OtherFocusReason);
}

StationControl StationControlMap::focused() const {
    // This is the child that holds focus within the window, even while another window is active; a
    // widget outside the map gives Other.
    const QWidget* f = root_.focusWidget();
    for (auto it = widgets_.cbegin(); it != widgets_.cend(); ++it)
        if (it.value() == f)
            return static_cast<StationControl>(it.key());
    return StationControl::Other;
}

bool StationControlMap::canFocus(StationControl control) const {
    const QWidget* w = widget(control);
    return w && w->isVisibleTo(&root_) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}
