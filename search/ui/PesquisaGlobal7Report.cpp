/*
 * Runs a report's search modally and returns a list of texts, or nothing. Open sets the controls
 * from parametrosPesquisa and runs a first search before showing the window; later searches come
 * from the window's own events through searchWhileOpen. Both paths meet in runSearch, which reads
 * the controls, queries through search_ and lets showRows pass the result to the grid. Ticks are
 * changed in search_, so the buttons call tickChanged afterwards. A failure inside Open becomes an
 * empty answer, whereas a database error in the open window is shown and the window stays.
 */
#include "PesquisaGlobal7Report.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>
#include <QtDebug>

#include "SearchRowsModel.h"
#include "db/DbError.h"
#include "forms/ui/OperatorBox.h"
#include "search/ActiveFilter.h"

namespace {

// Up to this many fields the columns share the grid's width; beyond it each fits its text.
constexpr int kAutoWidthFields = 3;

}  // namespace

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(db::Database& database, QWidget* parent)
    : SearchDialogBase(database, parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal7Report"));
    // The base constructor has put a QVBoxLayout here, with the filter panel at index 0 and the
    // grid at index 1.
    auto* layout = static_cast<QVBoxLayout*>(clientArea()->layout());

    pnlSituacao = new QWidget(clientArea());
    pnlSituacao->setObjectName(QStringLiteral("pnlSituacao"));
    auto* situation = new QHBoxLayout(pnlSituacao);
    situation->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlSituacao);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlSituacao);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    situation->addWidget(chkAtivos);
    situation->addWidget(chkInativos);
    situation->addStretch();
    // Index 1 places the situation boxes between the filter panel and the grid, which moves to 2.
    layout->insertWidget(1, pnlSituacao);
    // Ticking a situation lists it again but never closes the window on one row.
    connect(chkAtivos, &QCheckBox::clicked, this, [this] { searchWhileOpen(false); });
    connect(chkInativos, &QCheckBox::clicked, this, [this] { searchWhileOpen(false); });

    pnlSelecao = new QWidget(clientArea());
    pnlSelecao->setObjectName(QStringLiteral("pnlSelecao"));
    auto* selection = new QHBoxLayout(pnlSelecao);
    selection->setContentsMargins(0, 0, 0, 0);
    btnSelecionarTodos = new QPushButton(QStringLiteral("Selecionar Todos"), pnlSelecao);
    btnSelecionarTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    btnDesmarcarTodos = new QPushButton(QStringLiteral("Desmarcar Todos"), pnlSelecao);
    btnDesmarcarTodos->setObjectName(QStringLiteral("btnDesmarcarTodos"));
    btnInverterSelecao = new QPushButton(QStringLiteral("Inverter Seleção"), pnlSelecao);
    btnInverterSelecao->setObjectName(QStringLiteral("btnInverterSelecao"));
    for (QPushButton* button : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao}) {
        // A push button in a QDialog is auto-default unless told otherwise, and Enter could then
        // press it instead of accepting the row.
        button->setAutoDefault(false);
        selection->addWidget(button);
    }
    selection->addStretch();
    layout->addWidget(pnlSelecao);
    connect(btnSelecionarTodos, &QPushButton::clicked, this, [this] {
        search_->setAllTicked(true);
        tickChanged();
    });
    connect(btnDesmarcarTodos, &QPushButton::clicked, this, [this] {
        search_->setAllTicked(false);
        tickChanged();
    });
    connect(btnInverterSelecao, &QPushButton::clicked, this, [this] {
        search_->invertTicks();
        tickChanged();
    });

    // The current row in white on the suite's dark blue, whatever the row's own colour.
    QPalette palette = grdMain->palette();
    // Both groups are set so that the row keeps its colours while another window is active.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    grdMain->setPalette(palette);
}

TF_PesquisaGlobal7Report::~TF_PesquisaGlobal7Report() = default;

std::optional<QStringList> TF_PesquisaGlobal7Report::Open() {
    // Runs on every way out, exceptions included. The model's rows and inactive rule both lead to
    // search_, so they are removed before it is destroyed.
    const auto closeList = qScopeGuard([this] {
        model_->setRows(nullptr);
        model_->setInactiveRule({});
        search_.reset();
    });
    std::optional<QStringList> answer;
    try {
        model_->setRows(nullptr);
        search_ = std::make_unique<search::ReportSearch>(connection());
        search_->open(parametrosPesquisa);

        // Visibility depends on what open has found in the parameters, so open has to run first.
        pnlSituacao->setVisible(search_->hasActiveFilter());
        // setChecked does not emit clicked, so presetting the boxes starts no search.
        chkAtivos->setChecked(true);
        chkInativos->setChecked(false);
        pnlSelecao->setVisible(search_->multipleSelection());
        setStyle(parametrosPesquisa.Style);
        // A new list opens whole: an old value would filter columns of another statement.
        Word_Search->clear();
        // A position that is not a number converts to 0, and fillFilterPanel then falls back to
        // the first offered column and the first operator.
        fillFilterPanel(search_->fields(), search_->filterColumns(),
                        parametrosPesquisa.DefaultField.toInt(),
                        parametrosPesquisa.DefaultOperator.toInt());
        model_->setInactiveRule([this](int row) { return search_->isInactiveRow(row); });

        // The first search runs before exec: a single row answers at once and the window is never
        // shown. showRows has selected that row by then, so currentRow already points at it.
        const bool closedOnOneRow = runSearch(true);
        if (closedOnOneRow || exec() == Accepted)
            answer = search_->result(ResultField, currentRow());
    } catch (const std::exception& e) {
        // The report's callers take "nothing" for any failure and carry on; the message is
        // kept for whoever reads the program's output.
        qWarning().noquote() << "Pesquisa:" << QString::fromStdString(e.what());
        answer.reset();
    }
    if (!answer)
        parametrosPesquisa = TParametrosPesquisa{};
    return answer;
}

QString TF_PesquisaGlobal7Report::statementText() const {
    return search_ ? search_->statement().text() : QString();
}

bool TF_PesquisaGlobal7Report::runSearch(bool autoClose) {
    search::FilterChoice wanted = choice();
    // Under another style the panel is hidden, so text left in it must not filter the list.
    if (parametrosPesquisa.Style != pgWordSearch)
        wanted.valor.clear();
    bool ran = false;
    {
        WaitCursor wait;
        ran = search_->search(wanted, chkAtivos->isChecked(), chkInativos->isChecked());
    }
    // The wait cursor is gone by now, so the message box gets the normal one. The grid is not
    // refreshed, and returning false keeps the window open.
    if (!ran) {
        showOperatorBox(this, BoxKind::Information, QStringLiteral("Informação"),
                        search::kSituationMessage);
        return false;
    }
    showRows();
    return autoClose && search_->rows().rowCount() == 1;
}

void TF_PesquisaGlobal7Report::searchWhileOpen(bool autoClose) {
    // search_ exists only while Open is running; outside it there is nothing to search.
    if (!search_)
        return;
    try {
        if (runSearch(autoClose))
            accept();
    } catch (const db::DbError& e) {
        showError(e.message());
    }
}

void TF_PesquisaGlobal7Report::localizar() {
    searchWhileOpen(true);
}

void TF_PesquisaGlobal7Report::gridDoubleClicked() {
    if (search_ && search_->multipleSelection()) {
        // The row is ticked before accepting, so a double click makes it part of the answer even
        // if its box was empty.
        search_->setTicked(currentRow(), true);
        tickChanged();
    }
    accept();
}

void TF_PesquisaGlobal7Report::showRows() {
    // The callback holds a plain pointer, which stays valid because closeList resets the model
    // before search_ goes.
    search::ReportSearch* list = search_.get();
    model_->setRows(&list->rows(), list->tickColumn(),
                    [list](int row, bool ticked) { list->setTicked(row, ticked); });
    rowsChanged();
    QHeaderView* header = grdMain->horizontalHeader();
    // rowsChanged has sized the columns already, but a header still in Stretch mode from an
    // earlier list ignores that, hence the second sizing below once the mode is Interactive. Three
    // columns stretch, four are sized to their text; a hidden ROWID counts too.
    header->setSectionResizeMode(list->rows().columnCount() <= kAutoWidthFields
                                     ? QHeaderView::Stretch
                                     : QHeaderView::Interactive);
    if (list->rows().columnCount() > kAutoWidthFields)
        grdMain->resizeColumnsToContents();
}

void TF_PesquisaGlobal7Report::tickChanged() {
    // The ticks were changed in the search's rows without passing through the model, so it has to
    // be told.
    model_->ticksChanged();
}
