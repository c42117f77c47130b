#pragma once
// Base of every window of the module: the white tool-bar panel across the top, and the
// keyboard rule the operators rely on: Enter moves on to the next control (in a grid, to the
// next column), so forms are filled without the mouse. The form sees keys before its controls.

#include <QDialog>
#include <QStringList>

class QFrame;
class QToolButton;
class QHBoxLayout;
class QVBoxLayout;
namespace db {
class EditableRecord;
}

class TCF_Global_Form7 : public QDialog {
    Q_OBJECT
  public:
    explicit TCF_Global_Form7(QWidget* parent = nullptr);
    ~TCF_Global_Form7() override;

    // Where derived forms put their controls, below the tool bar.
    QWidget* clientArea() const { return clientArea_; }
    // A tool-bar button 70 x 26, in the order added.
    QToolButton* addToolButton(const QString& objectName, const QString& caption,
                               const QString& hint = {});

    // Column write rules of an editable record: the named columns get exactly these flags (no
    // "in update" means never written).
    static void SetFlagField(db::EditableRecord& record, const QStringList& fields, unsigned flags);
    // The named columns locate the row alone: they get update, where and key; every other
    // column stops taking part in the where clause.
    static void SetFlagKey(db::EditableRecord& record, const QStringList& keys);

  protected:
    // Keys reach the form before its controls. Return true to swallow the key. The base rule
    // handles Enter; derived forms add their own keys and call it for the rest.
    virtual bool previewKey(QWidget* target, QKeyEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QWidget* ToolBar1 = nullptr;

  private:
    QWidget* clientArea_ = nullptr;
    QHBoxLayout* toolLayout_ = nullptr;
    bool centred_ = false;
};
