#pragma once
// The report search window: the simple search's filter with an active/inactive filter, an
// optional multiple selection by tick boxes, and a list of texts as its answer.

#include <QStringList>
#include <memory>
#include <optional>

#include "SearchDialogBase.h"
#include "search/ParametrosPesquisa.h"
#include "search/ReportSearch.h"

class QCheckBox;
class QPushButton;

class TF_PesquisaGlobal7Report final : public SearchDialogBase {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal7Report(db::Database& database, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal7Report() override;

    // Lists parametrosPesquisa.Sql modally. Returns the texts of column ResultField (from 0,
    // SEL not counted) of the ticked rows with multiple selection, else of the current row;
    // nothing when cancelled or when anything fails. Whenever it returns nothing,
    // parametrosPesquisa is back to its defaults.
    std::optional<QStringList> Open();

    // The layout of the last search, while the window is open (for whoever drives it).
    QString statementText() const;

    TParametrosPesquisa parametrosPesquisa;
    // The column the answer is taken from, 0-based among the statement's columns.
    int ResultField = 0;

    QWidget* pnlSituacao = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QWidget* pnlSelecao = nullptr;
    QPushButton* btnSelecionarTodos = nullptr;
    QPushButton* btnDesmarcarTodos = nullptr;
    QPushButton* btnInverterSelecao = nullptr;

  protected:
    void localizar() override;
    void gridDoubleClicked() override;

  private:
    // Runs the search the panel and tick boxes ask for; true when it found exactly one row
    // and autoClose asks the window to close on it. Throws DbError.
    bool runSearch(bool autoClose);
    // runSearch() for the window's own events: errors reach the operator, one row closes.
    void searchWhileOpen(bool autoClose);
    void showRows();
    void tickChanged();

    std::unique_ptr<search::ReportSearch> search_;
};
