/*
 * Shows graphics files in a grid where the operator can untick some before sending the rest. The
 * list itself lives in upload_ and the grid mirrors it: fillRow copies an entry into its row, and
 * itemChanged carries a tick back by row number, so grid rows and list positions must stay the
 * same. btnConfirmarClick passes this window to the upload as its view, through which the log, the
 * rows and error boxes are updated.
 */
#include "ImpressaoGRF7Enviar.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/AppError.h"
#include "forms/ui/OperatorBox.h"
#include "session/WorkstationName.h"

namespace {

// Columns comes last and so equals the number of real columns, 5, which sizes the grid. Name to
// Status must keep the order of the cells in fillRow.
enum Column { Tick, Name, Id, Package, Status, Columns };

}  // namespace

// The files are moved into upload_, so the body reads them back through arquivos() and not from
// the emptied parameter.
TF_ImpressaoGRF7_Enviar::TF_ImpressaoGRF7_Enviar(db::Database& db,
                                                 const labels::PrinterChannels& impressoras,
                                                 QList<labels::GrfFile> arquivos,
                                                 const QString& sPorta, QWidget* parent)
    : TCF_Single_Form7(parent),
      upload_(std::make_unique<labels::GrfUpload>(db, impressoras, std::move(arquivos), sPorta,
                                                  NomeEstacaoTrabalho())) {
    setObjectName(QStringLiteral("F_ImpressaoGRF7_Enviar"));
    setWindowTitle(QStringLiteral("Selecionar Arquivos"));
    btnConfirmar = addToolButton(QStringLiteral("btnConfirmar"), QStringLiteral("&Enviar"),
                                 QStringLiteral("Envia .GRF para a Impressora"));

    auto* layout = new QVBoxLayout(clientArea());
    grdArquivos = new QTableWidget(0, Columns, clientArea());
    grdArquivos->setObjectName(QStringLiteral("grdArquivos"));
    grdArquivos->setHorizontalHeaderLabels({QString(), QStringLiteral("Arquivo GRF"),
                                            QStringLiteral("ID"), QStringLiteral("Pacote"),
                                            QStringLiteral("Status")});
    grdArquivos->verticalHeader()->hide();
    grdArquivos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This stops text editing only; the tick boxes still work, as they depend on each item's
    // flags.
    grdArquivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdArquivos->horizontalHeader()->setStretchLastSection(true);
    grdArquivos->setColumnWidth(Tick, 28);
    grdArquivos->setColumnWidth(Name, 200);
    grdArquivos->setColumnWidth(Id, 60);
    grdArquivos->setColumnWidth(Package, 200);
    Memo1 = new QPlainTextEdit(clientArea());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(140);
    layout->addWidget(grdArquivos, 1);
    layout->addWidget(Memo1);
    clientArea()->setMinimumSize(700, 380);

    grdArquivos->setRowCount(static_cast<int>(upload_->arquivos().size()));
    for (int row = 0; row < grdArquivos->rowCount(); ++row)
        fillRow(row);
    if (grdArquivos->rowCount() > 0)
        grdArquivos->setCurrentCell(0, Name);
    grdArquivos->setFocus();
    // Connected after the first fill, so building the grid reports no ticks. Later refills rely on
    // filling_ instead.
    connect(grdArquivos, &QTableWidget::itemChanged, this, &TF_ImpressaoGRF7_Enviar::itemChanged);
    connect(btnConfirmar, &QToolButton::clicked, this, &TF_ImpressaoGRF7_Enviar::btnConfirmarClick);
}

TF_ImpressaoGRF7_Enviar::~TF_ImpressaoGRF7_Enviar() = default;

// Also runs through rowChanged, to redraw one row. setItem deletes the item it replaces, so no
// pointer to a cell may be kept across a call.
void TF_ImpressaoGRF7_Enviar::fillRow(int row) {
    const labels::GrfFile& f = upload_->arquivos().at(row);
    // setItem emits itemChanged; without this flag a redraw would come back as a tick by the
    // operator.
    filling_ = true;
    auto* tick = new QTableWidgetItem;
    tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    tick->setCheckState(f.selecionado ? Qt::Checked : Qt::Unchecked);
    grdArquivos->setItem(row, Tick, tick);
    const QStringList cells = {f.nome, QString::number(f.id), f.descricaoPacote, f.status};
    // The cells start one column after the tick: c = 0 fills Name (1) and c = 3 fills Status (4).
    for (int c = 0; c < cells.size(); ++c)
        grdArquivos->setItem(row, Name + c, new QTableWidgetItem(cells[c]));
    filling_ = false;
}

void TF_ImpressaoGRF7_Enviar::itemChanged(QTableWidgetItem* item) {
    if (filling_ || item->column() != Tick)
        return;
    upload_->marcar(item->row(), item->checkState() == Qt::Checked);
}

void TF_ImpressaoGRF7_Enviar::clearLog() {
    Memo1->clear();
}

void TF_ImpressaoGRF7_Enviar::log(const QString& line) {
    Memo1->appendPlainText(line);
    // Each file's line shows as it is sent; events are not run meanwhile, so nothing the
    // operator does lands in the middle of the upload.
    Memo1->repaint();
}

void TF_ImpressaoGRF7_Enviar::showError(const QString& text) {
    showOperatorBox(this, BoxKind::Error, QStringLiteral("Erro"), text);
}

void TF_ImpressaoGRF7_Enviar::btnConfirmarClick() {
    labels::GrfUpload::Result result;
    try {
        // The view base is private, so this conversion compiles only inside the class.
        result = upload_->enviar(*this);
    } catch (const AppError& e) {
        // A failure leaves the window open with its log, and the current row is not moved.
        showOperatorBox(this, BoxKind::Error, QStringLiteral("Erro"), e.message());
        return;
    }
    if (grdArquivos->rowCount() > 0)
        grdArquivos->setCurrentCell(0, Name);
    // Every kind other than Warning is shown as information.
    showOperatorBox(this,
                    result.kind == labels::GrfUpload::Result::Kind::Warning ? BoxKind::Warning
                                                                            : BoxKind::Information,
                    QStringLiteral("Atenção"), result.message);
}
