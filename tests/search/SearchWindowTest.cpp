// The search windows' wiring, offscreen on both backends: keys, the one-row close, title
// clicks, hidden ROWID, the report's tick boxes and selection buttons, and errors at Open.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "Readable.h"
#include "Screenshot.h"
#include "SearchPlant.h"
#include "db/DbError.h"
#include "forms/ui/OperatorBox.h"
#include "search/ui/PesquisaGlobal7.h"

namespace {

// Open() blocks in a modal loop, so each test first schedules its steps with whileOpen and then
// calls Open. The steps run inside that loop, press keys and buttons on the real widgets, and
// store what they see in the test's local variables. Open then returns the chosen answer, and the
// checks that need it follow. The locals captured by reference must therefore outlive the call to
// Open.
class SearchWindowTest : public SearchPlantTest {
  protected:
    // Runs step once the modal window is up; a window still open afterwards is cancelled,
    // so a failing step cannot hang the run.
    static void whileOpen(QDialog& window, std::function<void()> step) {
        // A zero timer fires only when an event loop runs, which here is the one inside Open. The
        // window is the timer's context, so the step is dropped if the window is destroyed first.
        QTimer::singleShot(0, &window, [&window, step = std::move(step)] {
            step();
            // A step that ended with OK or a single-row search has already closed the window, and
            // rejecting it then could spoil its answer.
            if (window.isVisible())
                window.reject();
        });
    }
    static void clickTitle(QTableView* grid, int column) {
        QHeaderView* header = grid->horizontalHeader();
        // A point just inside the left edge of the section, in viewport coordinates, because a
        // header view receives its mouse events on the viewport.
        const QPoint at(header->sectionViewportPosition(column) + 4, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // The blank-label dialog's search: active layouts, code and description.
    static QString activeLayouts() {
        return QStringLiteral(
            "SELECT ID_LAYOUT_EXP AS \"Código\", DESCRICAO AS \"Descrição\" "
            "FROM ZELTA_VEN.LAYOUT_EXP WHERE ATIVO = 1");
    }
};

TEST_P(SearchWindowTest, EnterInTheValueSearchesAndOneRowClosesWithIt) {
    TF_PesquisaGlobal7 window(c());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pesquisa "));
    QString statement;
    // Starts as true so that the check after Open fails if the step never ran.
    bool searchEnabledWhileEmpty = true;
    whileOpen(window, [&] {
        EXPECT_EQ(window.ComboBox1->currentText(), QStringLiteral("Descrição"));
        EXPECT_EQ(window.ComboBox2->currentText(), QStringLiteral("Iniciado"));
        EXPECT_EQ(window.focusWidget(), window.Word_Search);
        searchEnabledWhileEmpty = window.B_Localiza->isEnabled();
        QTest::keyClicks(window.Word_Search, QStringLiteral("etiqueta"));
        EXPECT_TRUE(window.B_Localiza->isEnabled());
        QTest::keyClick(window.Word_Search, Qt::Key_Return);
        // Two rows: the window stays, on the first of them.
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.grdMain->model()->rowCount(), 2);
        EXPECT_EQ(window.grdMain->currentIndex().row(), 0);

        window.Word_Search->setText(QStringLiteral("promo 50%"));
        // Read before the second Enter, so it still holds the statement of the "etiqueta" search;
        // that word must be absent because it travels as a bind.
        statement = window.statementText();
        QTest::keyClick(window.Word_Search, Qt::Key_Return);
    });
    // The result comes from column 1, the code, and the filter starts on column 2, the
    // description. "promo 50%" matches only layout 4, "Promo 50% off", so the window closes by
    // itself with 4.
    const QVariant code = window.Open(activeLayouts(), 1, 2, 1, pgWordSearch);
    EXPECT_FALSE(searchEnabledWhileEmpty);
    EXPECT_EQ(code.toInt(), 4);
    EXPECT_FALSE(statement.contains(QStringLiteral("etiqueta"), Qt::CaseInsensitive));
}

TEST_P(SearchWindowTest, EveryRowReadsWholeOnOneLine) {
    TF_PesquisaGlobal7 window(c());
    whileOpen(window, [&] {
        QTest::keyClicks(window.Word_Search, QStringLiteral("etiqueta"));
        QTest::keyClick(window.Word_Search, Qt::Key_Return);
        // A failed ASSERT leaves only this step, not the test; whileOpen then cancels the window
        // and Open returns.
        ASSERT_GT(window.grdMain->model()->rowCount(), 1);
        expectReadable(&window);
        // Each value fits its column: no description is wrapped or cut.
        const QAbstractItemModel* rows = window.grdMain->model();
        for (int r = 0; r < rows->rowCount(); ++r)
            for (int c = 0; c < rows->columnCount(); ++c) {
                // A hidden column has width 0, so any text in it would fail the check below.
                if (window.grdMain->isColumnHidden(c))
                    continue;
                const QString value = rows->index(r, c).data().toString();
                EXPECT_LE(window.grdMain->fontMetrics().horizontalAdvance(value),
                          window.grdMain->columnWidth(c))
                    << value.toStdString();
            }
        saveScreenshot(&window, QStringLiteral("pesquisa"));
    });
    window.Open(activeLayouts(), 1, 2, 1, pgWordSearch);
}

TEST_P(SearchWindowTest, TitleClicksSortByOneLineAndEnterInTheGridIsOk) {
    TF_PesquisaGlobal7 window(c());
    QString statement;
    whileOpen(window, [&] {
        // The second click on the same title must neither add another sort line nor turn the order
        // to descending.
        clickTitle(window.grdMain, 1);
        clickTitle(window.grdMain, 1);
        statement = window.statementText();
        window.grdMain->setFocus();
        // The second row. In code order it would be layout 2, so an answer of 1 also shows that
        // the sort reached the grid.
        window.grdMain->selectRow(1);
        QTest::keyClick(window.grdMain, Qt::Key_Return);
    });
    // Sorted by description: "ETIQUETA DIANTEIRO", "Etiqueta Traseiro", ...
    EXPECT_EQ(window.Open(activeLayouts(), 1, 2, 3, pgSingle, QStringLiteral("Código")).toInt(), 1);
    // One occurrence is the marker comment and the other is the single sort line.
    EXPECT_EQ(statement.count(QStringLiteral("ORDER BY")), 2) << statement.toStdString();
    EXPECT_TRUE(statement.endsWith(QStringLiteral("ORDER BY \"Descrição\"")));
}

TEST_P(SearchWindowTest, RowIdIsNeitherShownNorOfferedAndCancelAnswersNull) {
    TF_PesquisaGlobal7 window(c());
    QStringList offered;
    QStringList shown;
    whileOpen(window, [&] {
        for (int i = 0; i < window.ComboBox1->count(); ++i)
            offered << window.ComboBox1->itemText(i);
        const QAbstractItemModel* model = window.grdMain->model();
        // Goes by what the grid shows, since a hidden column can still be in the model.
        for (int c = 0; c < model->columnCount(); ++c)
            if (!window.grdMain->isColumnHidden(c))
                shown << model->headerData(c, Qt::Horizontal).toString();
        QTest::keyClick(window.grdMain, Qt::Key_Escape);
    });
    // The alias is written "RowId", so the column must be recognised whatever its case.
    const QVariant answer = window.Open(
        QStringLiteral("SELECT ID_LAYOUT_EXP AS \"RowId\", DESCRICAO, ID_LAYOUT_EXP FROM "
                       "ZELTA_VEN.LAYOUT_EXP"),
        3, 1, 3, pgWordSearch);
    EXPECT_TRUE(answer.isNull());
    EXPECT_EQ(offered, (QStringList{"DESCRICAO", "ID_LAYOUT_EXP"}));
    EXPECT_EQ(shown, (QStringList{"DESCRICAO", "ID_LAYOUT_EXP"}));
}

TEST_P(SearchWindowTest, OpenErrorsReachTheSimpleCallerButNotTheReportCaller) {
    TF_PesquisaGlobal7 window(c());
    // No step is scheduled here or for the report below, so both calls must return without waiting
    // in a modal window, which nothing would close.
    EXPECT_THROW(window.Open(QStringLiteral("SELECT * FROM ZELTA_VEN.TABELA_INEXISTENTE"), 1, 1, 1,
                             pgSingle),
                 db::DbError);

    TF_PesquisaGlobal7Report report(c());
    report.parametrosPesquisa.Sql = QStringLiteral("SELECT * FROM ZELTA_VEN.TABELA_INEXISTENTE");
    report.parametrosPesquisa.DefaultField = 1;
    report.parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
    report.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // The report's Open gives an empty optional where the simple one throws. It also resets its
    // parameters, which were set to other values above so that the reset can be seen.
    EXPECT_FALSE(report.Open().has_value());
    const TParametrosPesquisa defaults;
    EXPECT_TRUE(report.parametrosPesquisa.Sql.isEmpty());
    EXPECT_EQ(report.parametrosPesquisa.DefaultField, defaults.DefaultField);
    EXPECT_TRUE(report.parametrosPesquisa.nomeCampoAtivo.isEmpty());
    EXPECT_FALSE(report.parametrosPesquisa.utilizaMultiplasSelecao);
}

TEST_P(SearchWindowTest, ReportRefusesNeitherSituationAndHandsBackTheTickedRows) {
    TF_PesquisaGlobal7Report report(c());
    report.parametrosPesquisa.Sql = QStringLiteral(
        "SELECT 0 AS SEL, ID_LAYOUT_EXP, DESCRICAO, ATIVO FROM ZELTA_VEN.LAYOUT_EXP");
    report.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // The two settings count differently yet mean the same column: DESCRICAO is third with SEL
    // counted from 1, and position 1 without SEL counted from 0.
    report.parametrosPesquisa.DefaultField = 3;  // counted among all columns, SEL included
    report.ResultField = 1;                      // counted without SEL
    QString message;
    int rowsWithInactive = 0;
    int rowsActiveOnly = 0;
    QString situationLine;
    whileOpen(report, [&] {
        EXPECT_TRUE(report.chkAtivos->isVisible());
        EXPECT_TRUE(report.chkAtivos->isChecked());
        EXPECT_FALSE(report.chkInativos->isChecked());
        // The window opens with its first search already done for the active layouts only, which
        // gives 5 of the 7.
        rowsActiveOnly = report.grdMain->model()->rowCount();

        report.chkInativos->click();
        rowsWithInactive = report.grdMain->model()->rowCount();
        report.chkAtivos->click();  // only the inactive: two rows, and no close on one
        // The situation line is the last line of the statement, so this takes what follows the
        // final line break.
        situationLine = report.statementText().section(QLatin1Char('\n'), -1);
        {
            // The operator reads the box and presses its OK.
            MessageAnswerer operatorScreen;
            // Prepared before the click, because the message box is modal and the click does not
            // return until it has been answered.
            operatorScreen.answerWith(QStringLiteral("OK"));
            report.chkInativos->click();  // neither
            message = operatorScreen.seen().join(QLatin1Char('\n'));
        }
        EXPECT_TRUE(report.isVisible());

        report.chkAtivos->click();
        report.Word_Search->setText(QStringLiteral("etiqueta"));
        report.B_Localiza->click();
        // The search leaves two rows. The ticks go from 2 to 0 on the first inversion, stay at 0
        // when cleared, and return to 2 on the second, so OK hands back both.
        report.btnSelecionarTodos->click();
        report.btnInverterSelecao->click();
        report.btnDesmarcarTodos->click();
        report.btnInverterSelecao->click();
        report.B_OK->click();
    });
    const std::optional<QStringList> texts = report.Open();
    EXPECT_EQ(rowsActiveOnly, 5);
    EXPECT_EQ(rowsWithInactive, 7);
    EXPECT_EQ(situationLine.toUpper(), QStringLiteral(" AND \"ATIVO\" = 0 "));
    EXPECT_EQ(message, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
    ASSERT_TRUE(texts.has_value());
    // Sorted because the row order is up to the database; capitals come first in this comparison.
    QStringList sorted = *texts;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{"ETIQUETA DIANTEIRO", "Etiqueta Traseiro"}));
}

TEST_P(SearchWindowTest, ReportPaintsInactiveRowsRedAndCancelRestoresDefaults) {
    TF_PesquisaGlobal7Report report(c());
    report.parametrosPesquisa.Sql = layouts();
    // Set away from the default of 3, so the check at the end can show that cancelling restores
    // it.
    report.parametrosPesquisa.DefaultOperator = 1;
    QList<QColor> colours;
    whileOpen(report, [&] {
        report.chkInativos->click();
        const QAbstractItemModel* model = report.grdMain->model();
        // Collects the colours of layouts 3 (inactive) and 4 (active) in whatever order they come,
        // so the checks below ask only that one is red and the other black. A row with no brush of
        // its own also reads as black, the colour of a default QBrush.
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toInt() == 3 || model->index(r, 0).data().toInt() == 4)
                colours << model->index(r, 1).data(Qt::ForegroundRole).value<QBrush>().color();
        report.B_Cancela->click();
    });
    EXPECT_FALSE(report.Open().has_value());
    ASSERT_EQ(colours.size(), 2);
    EXPECT_NE(colours[0], colours[1]);
    EXPECT_TRUE(colours.contains(QColor(Qt::red)));
    EXPECT_TRUE(colours.contains(QColor(Qt::black)));
    EXPECT_EQ(report.parametrosPesquisa.DefaultOperator, QVariant(3));
    EXPECT_TRUE(report.parametrosPesquisa.Sql.isEmpty());
}

// GoogleTest runs parametrised tests only for the values instantiated here, so each test above
// runs once per backend.
INSTANTIATE_ON_BOTH_BACKENDS(SearchWindowTest);

}  // namespace
