#pragma once
// What the two search windows share: the OK/Cancel/Search tool bar, the filter panel (value,
// column, operator, case rule), the grid over the rows and the keys: Enter in the value
// searches, Enter or a double click in the grid is OK, Esc cancels.

#include <QString>
#include <QStringList>

#include "forms/ui/SingleForm7.h"
#include "search/ParametrosPesquisa.h"
#include "search/SearchFilter.h"

class QAction;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;
class QWidget;
class SearchRowsModel;
namespace db {
class Database;
}

class SearchDialogBase : public TCF_Single_Form7 {
    Q_OBJECT
  public:
    // database: the connection searches run on.
    explicit SearchDialogBase(db::Database& database, QWidget* parent = nullptr);

    // The comparison part of a filter condition under the chosen case rule, value bound.
    search::Comparison Predicado(const QString& operador, const QString& valor) const;

    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Localiza = nullptr;
    QWidget* pnlPesquisa = nullptr;
    QLineEdit* Word_Search = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QTableView* grdMain = nullptr;
    QAction* Localizar1 = nullptr;  // "&Localizar", F3
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;

  protected:
    // The search the panel asks for (B_Localiza, Enter in the value, F3).
    virtual void localizar() = 0;
    // Double click in the grid.
    virtual void gridDoubleClicked() { accept(); }

    db::Database& connection() const { return database_; }
    void setStyle(pgStyle style);
    // Fills the column list with the offered fields, starting at the 1-based position
    // defaultField among all fields; selects the operator at 1-based defaultOperator.
    void fillFilterPanel(const QStringList& fields, const QStringList& offered, int defaultField,
                         int defaultOperator);
    search::FilterChoice choice() const;
    search::CaseRule caseRule() const;
    // Rows shown after a search: ROWID columns hidden, the first row current.
    void rowsChanged();
    int currentRow() const;
    // A failed search while the window is open: the operator reads the database's message.
    void showError(const QString& message);

    bool previewKey(QWidget* target, QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    SearchRowsModel* model_ = nullptr;

  private:
    db::Database& database_;
    pgStyle style_ = pgWordSearch;
};

// The wait cursor while a search runs.
class WaitCursor final {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
