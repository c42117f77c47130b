/*
 * Shows the GRF packages with tick boxes and the layouts in use, and sends the files of the ticked
 * packages to the printer. GrfPackageChoice holds the real state: ticks made in the table are
 * passed to it one by one, and the selection buttons change it first and then have the table
 * filled again from it. The first show opens the choice, and done() leaves it, so both ends of its
 * life hang on the window. Calls that may raise an AppError run inside guarded, which turns it
 * into a message box.
 */
#include "ImpressaoGRF7.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ImpressaoGRF7Enviar.h"
#include "PortaImpressao7.h"
#include "db/AppError.h"
#include "forms/ui/OperatorBox.h"

namespace {

// Column positions of the package table; they must keep the order of the headers given when
// grdPacotes is built.
enum PackageColumn { Tick, Code, Description };

// Turning off the edit triggers stops text editing but not the tick boxes, which depend on the
// item's flags.
QTableWidget* grid(const char* name, const QStringList& headers, QWidget* parent) {
    auto* g = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    g->setObjectName(QLatin1String(name));
    g->setHorizontalHeaderLabels(headers);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

}  // namespace

// The choice is built from the member portFile_, because the parameter has been moved from by
// then. Members are initialised in the order they are declared, so portFile_ has to be declared
// before choice_.
TF_ImpressaoGRF7::TF_ImpressaoGRF7(db::Database& db, const labels::PrinterChannels& impressoras,
                                   QString portFile, QWidget* parent)
    : TCF_Single_Form7(parent),
      db_(db),
      impressoras_(impressoras),
      portFile_(std::move(portFile)),
      choice_(db, portFile_) {
    setObjectName(QStringLiteral("F_ImpressaoGRF7"));
    setWindowTitle(QStringLiteral("Impressão Etiquetas GRF"));
    btnConfirmar = addToolButton(QStringLiteral("btnConfirmar"), QStringLiteral("&Arquivos"),
                                 QStringLiteral("Envia .GRF para a Impressora"));
    btnPorta = addToolButton(QStringLiteral("btnPorta"), QStringLiteral("&Porta"),
                             QStringLiteral("Porta Impressora"));
    // "&Arquivos" first, then "&Porta", then "&Sair".
    ToolBar1->layout()->removeWidget(B_Sair);
    // Taking the button out of the layout neither deletes nor hides it. The position is looked up
    // after the removal, so the index already fits the shortened row.
    if (auto* row = qobject_cast<QHBoxLayout*>(ToolBar1->layout()))
        row->insertWidget(row->indexOf(btnPorta) + 1, B_Sair);
    Sair2 = Main_PopupMenu->addAction(QStringLiteral("&Sair"));
    Sair2->setObjectName(QStringLiteral("Sair2"));
    Sair2->setShortcut(QKeySequence(Qt::Key_Escape));
    // An action that sits only in a popup menu would not answer Escape reliably, so it is added to
    // the window as well.
    addAction(Sair2);
    connect(Sair2, &QAction::triggered, this, &QWidget::close);

    auto* layout = new QVBoxLayout(clientArea());
    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* packagesPage = new QWidget;
    auto* packagesLayout = new QVBoxLayout(packagesPage);
    grdPacotes =
        grid("grdPacotes",
             {QString(), QStringLiteral("Código Pacote"), QStringLiteral("Descrição Pacote")},
             packagesPage);
    grdPacotes->setColumnWidth(Tick, 28);
    grdPacotes->setColumnWidth(Code, 110);
    packagesLayout->addWidget(grdPacotes, 1);
    auto* buttons = new QHBoxLayout;
    btnInverter = new QPushButton(QStringLiteral("Inverter Seleção"), packagesPage);
    btnInverter->setObjectName(QStringLiteral("btnInverter"));
    btnDesmarcar = new QPushButton(QStringLiteral("Desmarcar Todos"), packagesPage);
    btnDesmarcar->setObjectName(QStringLiteral("btnDesmarcar"));
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar Todos"), packagesPage);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    for (QPushButton* b : {btnInverter, btnDesmarcar, btnSelecionar})
        buttons->addWidget(b);
    buttons->addStretch(1);
    packagesLayout->addLayout(buttons);
    PageControl1->addTab(packagesPage, QStringLiteral("Pacotes"));
    grdLayouts =
        grid("grdLayouts", {QStringLiteral("Código"), QStringLiteral("Descrição")}, PageControl1);
    grdLayouts->setColumnWidth(0, 80);
    PageControl1->addTab(grdLayouts, QStringLiteral("Layouts Utilizados"));
    layout->addWidget(PageControl1);
    clientArea()->setMinimumSize(560, 360);

    // Connected before any row exists, so filling the table also raises this signal; filling_
    // sorts those calls out.
    connect(grdPacotes, &QTableWidget::itemChanged, this, &TF_ImpressaoGRF7::itemChanged);
    connect(btnSelecionar, &QPushButton::clicked, this, [this] {
        choice_.selecionarTodos();
        fillPackages();
    });
    connect(btnDesmarcar, &QPushButton::clicked, this, [this] {
        choice_.desmarcarTodos();
        fillPackages();
    });
    connect(btnInverter, &QPushButton::clicked, this, [this] {
        choice_.inverterSelecao();
        fillPackages();
    });
    connect(btnConfirmar, &QToolButton::clicked, this, &TF_ImpressaoGRF7::btnConfirmarClick);
    connect(btnPorta, &QToolButton::clicked, this, &TF_ImpressaoGRF7::btnPortaClick);
}

// Catches AppError alone; other exceptions pass through. After the box is closed the caller simply
// carries on with its next statement, so whatever must not run after a failure belongs inside the
// action.
template <typename Action>
void TF_ImpressaoGRF7::guarded(Action&& action) {
    try {
        action();
    } catch (const AppError& e) {
        showOperatorBox(this, BoxKind::Error, QStringLiteral("Erro"), e.message());
    }
}

void TF_ImpressaoGRF7::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    // A window can get several show events, and opening the choice again would work on ticks the
    // operator has already set. The flag is set before the opening, so a failed one is not
    // repeated either.
    if (opened_)
        return;
    opened_ = true;
    // If this fails, the tables are still filled with whatever the choice holds, and podeEnviar
    // decides whether sending is enabled.
    guarded([this] { choice_.open(); });
    fillPackages();
    const QList<labels::GrfLayout>& layouts = choice_.layouts();
    grdLayouts->setRowCount(static_cast<int>(layouts.size()));
    for (int row = 0; row < grdLayouts->rowCount(); ++row) {
        grdLayouts->setItem(row, 0, new QTableWidgetItem(QString::number(layouts[row].id)));
        grdLayouts->setItem(row, 1, new QTableWidgetItem(layouts[row].descricao));
    }
    btnConfirmar->setEnabled(choice_.podeEnviar());
    PageControl1->setCurrentIndex(0);
    // An empty table has no cell to make current.
    if (grdPacotes->rowCount() > 0)
        grdPacotes->setCurrentCell(0, Code);
    // The operator starts with the ticks.
    grdPacotes->setFocus();
}

// Row n of the table stands for entry n of pacotes(), and itemChanged relies on that, so the table
// must not be sorted or filtered on its own. setItem replaces and deletes the former item, so
// pointers to old cells do not survive a refill.
void TF_ImpressaoGRF7::fillPackages() {
    const QList<labels::GrfPackage>& pacotes = choice_.pacotes();
    // Placing items raises itemChanged; without the flag every tick being drawn would be written
    // back into the list it is read from.
    filling_ = true;
    grdPacotes->setRowCount(static_cast<int>(pacotes.size()));
    for (int row = 0; row < grdPacotes->rowCount(); ++row) {
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tick->setCheckState(pacotes[row].selecionado ? Qt::Checked : Qt::Unchecked);
        grdPacotes->setItem(row, Tick, tick);
        grdPacotes->setItem(row, Code, new QTableWidgetItem(QString::number(pacotes[row].id)));
        grdPacotes->setItem(row, Description, new QTableWidgetItem(pacotes[row].descricao));
    }
    filling_ = false;
}

// Passes on a tick set by the operator. The row number serves as the package's index, and changes
// in other columns are ignored.
void TF_ImpressaoGRF7::itemChanged(QTableWidgetItem* item) {
    if (filling_ || item->column() != Tick)
        return;
    choice_.marcar(item->row(), item->checkState() == Qt::Checked);
}

// The port dialog works with the same port file that the choice was built with. It is modal, so
// the operator cannot start sending until it is closed.
void TF_ImpressaoGRF7::btnPortaClick() {
    TF_PortaImpressao7 porta(portFile_, this);
    porta.exec();
}

void TF_ImpressaoGRF7::btnConfirmarClick() {
    // The returns leave just this lambda, and the window stays open so the ticks can be corrected.
    // The sending dialog also runs inside the guard, so an AppError that leaves its constructor or
    // exec() ends in the same box.
    guarded([this] {
        const labels::GrfPackageChoice::Arquivos answer = choice_.arquivos();
        using Kind = labels::GrfPackageChoice::Arquivos::Kind;
        if (answer.kind == Kind::Error) {
            showOperatorBox(this, BoxKind::Error, QStringLiteral("Erro"), answer.message);
            return;
        }
        if (answer.kind == Kind::Warning) {
            showOperatorBox(this, BoxKind::Warning, QStringLiteral("Atenção"), answer.message);
            return;
        }
        TF_ImpressaoGRF7_Enviar enviar(db_, impressoras_, answer.arquivos, answer.porta, this);
        enviar.exec();
    });
}

// The choice is left before the base class finishes the dialog. Because that step is guarded, an
// AppError in it shows a message but does not keep the window from closing.
void TF_ImpressaoGRF7::done(int result) {
    // However the window closes, the caller's layouts leave key 99.
    guarded([this] { choice_.sair(); });
    TCF_Single_Form7::done(result);
}
