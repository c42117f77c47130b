/*
 * Shows a caller's query in a modal window and returns one value from the chosen row. Open creates
 * a fresh SimpleSearch, gives its rows to the grid model and runs the dialog; meanwhile a search
 * request or a clicked title reruns the query through localizar or sortByColumn. The model is
 * handed a pointer to rows that search_ owns, so search_ has to outlive that use.
 */
#include "PesquisaGlobal7.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTableView>
#include <stdexcept>

#include "SearchRowsModel.h"
#include "db/DbError.h"

TF_PesquisaGlobal7::TF_PesquisaGlobal7(db::Database& database, QWidget* parent)
    : SearchDialogBase(database, parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    grdMain->horizontalHeader()->setSectionsClickable(true);
    connect(grdMain->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TF_PesquisaGlobal7::sortByColumn);
}

TF_PesquisaGlobal7::~TF_PesquisaGlobal7() = default;

QVariant TF_PesquisaGlobal7::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField) {
    // The list is closed whichever way Open ends.
    const auto closeList = qScopeGuard([this] {
        // The model lets go of the rows before search_, their owner, is destroyed.
        model_->setRows(nullptr);
        search_.reset();
    });
    model_->setRows(nullptr);
    search_ = std::make_unique<search::SimpleSearch>(connection());
    {
        // The inner block ends the wait cursor before the modal loop starts.
        WaitCursor wait;
        search_->open(SQL, OrderField);
    }
    const search::SearchRows& rows = search_->rows();
    if (ResultField < 1 || ResultField > rows.columnCount())
        throw std::out_of_range(
            QStringLiteral("A pesquisa não tem a coluna %1.").arg(ResultField).toStdString());
    model_->setRows(&rows);
    rowsChanged();
    setStyle(Style);
    // Filled under either style, so a hidden panel never holds another statement's columns.
    fillFilterPanel(rows.fields(), search_->filterColumns(), DefaultField, DefaultOperator);

    if (exec() != Accepted)
        return {};
    // The value is copied out before closeList runs. With no current row the row is -1, which
    // gives a null value.
    return search_->rows().value(currentRow(), ResultField - 1);
}

QString TF_PesquisaGlobal7::statementText() const {
    return search_ ? search_->statement().text() : QString();
}

void TF_PesquisaGlobal7::localizar() {
    if (!search_ || ComboBox1->currentIndex() < 0)
        return;
    try {
        WaitCursor wait;
        search_->filter(choice());
    } catch (const db::DbError& e) {
        showError(e.message());
        return;
    }
    // The rows object is the same one, but its contents were replaced, so the model has to be
    // told.
    model_->setRows(&search_->rows());
    rowsChanged();
    // A filter that leaves one row also chooses it: rowsChanged has just made it current.
    if (model_->rowCount() == 1)
        accept();
}

void TF_PesquisaGlobal7::sortByColumn(int column) {
    if (!search_)
        return;
    const QString field = model_->fieldNameAt(column);
    if (field.isEmpty())
        return;
    try {
        WaitCursor wait;
        search_->sortBy(field);
    } catch (const db::DbError& e) {
        showError(e.message());
        return;
    }
    model_->setRows(&search_->rows());
    rowsChanged();
}
