#pragma once
// The simple search window: lists the rows of a caller's SELECT, filters them by one column,
// sorts them by a clicked title and hands back one column of the chosen row. This header also
// brings the report search, since the library creates both at load.

#include <QString>
#include <QVariant>
#include <memory>

#include "PesquisaGlobal7Report.h"
#include "SearchDialogBase.h"
#include "search/SimpleSearch.h"

class TF_PesquisaGlobal7 final : public SearchDialogBase {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal7(db::Database& database, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal7() override;

    // Shows the rows of SQL modally. Returns column ResultField (from 1) of the row current at
    // OK, or a null value when cancelled. DefaultField and DefaultOperator are 1-based
    // positions in the column and operator lists; OrderField, when given, sorts the list
    // first. Throws DbError with the database's message when the statement cannot be opened,
    // and std::out_of_range for a ResultField the statement does not have.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString& OrderField = {});

    // The layout as it stands, while the window is open (for whoever drives it).
    QString statementText() const;

  protected:
    void localizar() override;

  private:
    void sortByColumn(int column);

    std::unique_ptr<search::SimpleSearch> search_;
};
