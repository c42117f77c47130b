#pragma once
// The station's controls by the names the logic uses: which widget each one is, and showing,
// enabling, checking, writing and focusing them as the logic asks.

#include <QHash>

#include "station/StationView.h"

class QWidget;

class StationControlMap final : public StationControls {
  public:
    // root: the window the controls belong to (what "visible" is measured against).
    explicit StationControlMap(QWidget& root) : root_(root) {}

    void add(StationControl control, QWidget* widget) { widgets_.insert(int(control), widget); }
    QWidget* widget(StationControl control) const { return widgets_.value(int(control)); }

    void setVisible(StationControl control, bool visible) override;
    bool isVisible(StationControl control) const override;
    void setEnabled(StationControl control, bool enabled) override;
    bool isEnabled(StationControl control) const override;
    void setChecked(StationControl control, bool checked) override;
    bool isChecked(StationControl control) const override;
    void setText(StationControl control, const QString& text) override;
    QString text(StationControl control) const override;
    void focus(StationControl control) override;
    StationControl focused() const override;
    bool canFocus(StationControl control) const override;

  private:
    QWidget& root_;
    QHash<int, QWidget*> widgets_;
};
