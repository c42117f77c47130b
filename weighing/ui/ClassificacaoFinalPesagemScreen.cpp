// The weighing station's controls: the badge, the carcass's lot and sequence, the slaughter
// date, the printers, and on the right the carcasses classified today over the occurrence panel.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "devices/ui/ReaderIndicator.h"
#include "station/ui/StatusStrip.h"
#include "weighing/ui/ClassificacaoFinalPesagem.h"

namespace {

// Returns a changed copy of the widget's current font and leaves the widget alone, so the caller
// must pass the result to setFont. Family and other attributes carry over from whatever the widget
// has at the time of the call.
QFont sized(QWidget* w, int points, bool bold = false) {
    QFont f = w->font();
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// Hands back the same pointer with its own type, so a widget can be created, named and stored in a
// single expression. The name goes through fromLatin1, so it must hold only Latin-1 characters;
// accented captions are set separately with QStringLiteral.
template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Makes an empty display table whose column count is taken from the headings, so the two can't
// disagree. A click still selects a whole row, but NoFocus keeps the table from taking the
// keyboard away from the field in use.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& columns) {
    auto* t = named(new QTableWidget(0, static_cast<int>(columns.size()), parent), name);
    t->setHorizontalHeaderLabels(columns);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Overrides ResizeToContents for the last column, which fills the remaining width while the
    // others fit their contents.
    t->horizontalHeader()->setStretchLastSection(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

}  // namespace

// Creates the widgets, registers those the station addresses in controls_ under a StationControl
// key, and connects the input signals. The handlers read station_ only when a signal fires, so it
// must be set by the time the operator can click. The list panels come last because they need
// widgets created further up.
void TF_ClassificacaoFinalPesagem::buildScreen() {
    auto* bGrava =
        addToolButton(QStringLiteral("B_Grava"), QStringLiteral("<F9> &Grava e Imprime"));
    auto* bPorta = addToolButton(QStringLiteral("B_Porta"), QStringLiteral("Configurar"));
    indicador_ = named(new ReaderIndicator(ToolBar1), "ComLed1");
    ToolBar1->layout()->addWidget(indicador_);
    auto* bUltima =
        addToolButton(QStringLiteral("b_UltimaEtiqueta"), QStringLiteral("Última &Etiqueta"));
    auto* bVia = addToolButton(QStringLiteral("b_SegundaVia"), QStringLiteral("Segunda &Via"));
    controls_.add(StationControl::SaveButton, bGrava);
    controls_.add(StationControl::ConfigureButton, bPorta);
    // Both lambdas capture the button's identifier by value because they outlive this method.
    // Going through guarded lets an error in the station reach the operator instead of escaping
    // into Qt's event loop.
    const auto press = [this](QToolButton* b, StationButton which) {
        connect(b, &QToolButton::clicked, this,
                [this, which] { guarded([this, which] { station_->buttonPressed(which); }); });
    };
    press(bGrava, StationButton::Save);
    press(bPorta, StationButton::Configure);
    press(bUltima, StationButton::LastLabel);
    press(bVia, StationButton::SecondCopy);

    auto* root = new QVBoxLayout(clientArea());
    auto* body = new QHBoxLayout;
    // Stretch 1 gives the spare height to the body, so the status strip below it keeps its natural
    // height.
    root->addLayout(body, 1);
    status_ = new StatusStrip(clientArea());
    root->addWidget(status_);

    auto* left = new QVBoxLayout;
    // The left column has stretch 3 and the right one 2: of 1000 free pixels, about 600 and 400,
    // as far as minimum sizes allow.
    body->addLayout(left, 3);
    auto* topo = new QHBoxLayout;
    auto* lblCracha = named(new QLabel(QStringLiteral("Crachá Identificador")), "lblCracha");
    lblCracha->setFont(sized(lblCracha, 10, true));
    topo->addWidget(lblCracha);
    topo->addStretch();
    auto* manual = named(new QCheckBox(QStringLiteral("<F2> Manual")), "CheckBoxManual");
    manual->setFont(sized(manual, 12, true));
    topo->addWidget(manual);
    left->addLayout(topo);
    controls_.add(StationControl::ManualBox, manual);
    // Uses clicked rather than toggled because clicked is not emitted when code calls setChecked.
    // Setting the box from the program therefore doesn't come back as an operator action.
    connect(manual, &QCheckBox::clicked, this,
            [this] { guarded([this] { station_->manualClicked(); }); });

    edtCracha_ = named(new QLineEdit(clientArea()), "EditCracha");
    edtCracha_->setFont(sized(edtCracha_, 35, true));
    edtCracha_->setMinimumHeight(62);
    left->addWidget(edtCracha_);
    controls_.add(StationControl::BadgeField, edtCracha_);

    auto* lote = named(new QGroupBox(QStringLiteral("Lote")), "grpLote");
    auto* loteLayout = new QGridLayout(lote);
    loteLayout->addWidget(new QLabel(QStringLiteral("Sequência")), 0, 0);
    loteLayout->addWidget(new QLabel(QStringLiteral("Número")), 0, 1);
    auto* sequencia = named(new QLabel, "lblSequenciaLote");
    auto* numero = named(new QLabel, "lblNumeroLote");
    loteLayout->addWidget(sequencia, 1, 0);
    loteLayout->addWidget(numero, 1, 1);
    auto* abate = named(new QGroupBox(QStringLiteral("Sequencial Abate")), "grpSequencialAbate");
    auto* sequencial = named(new QLabel, "lblSequencialAbate");
    (new QVBoxLayout(abate))->addWidget(sequencial);
    controls_.add(StationControl::LotSequence, sequencia);
    controls_.add(StationControl::LotNumber, numero);
    controls_.add(StationControl::SlaughterSequence, sequencial);
    auto* linha = new QHBoxLayout;
    linha->addWidget(lote);
    linha->addWidget(abate);
    left->addLayout(linha);

    auto* datas = new QHBoxLayout;
    datas->addWidget(new QLabel(QStringLiteral("Data do Abate")));
    auto* dataAbate = named(new QLineEdit, "cxDateEditDataAbate");
    // The date is for display only: it can't be typed over, and NoFocus keeps clicks and the Tab
    // key from moving the focus here.
    dataAbate->setReadOnly(true);
    dataAbate->setFocusPolicy(Qt::NoFocus);
    datas->addWidget(dataAbate);
    controls_.add(StationControl::SlaughterDate, dataAbate);
    auto* automatica =
        named(new QCheckBox(QStringLiteral("Impressão Automática/Etiqueta")), "CheckBoxEtiqueta");
    automatica->setFocusPolicy(Qt::NoFocus);
    datas->addWidget(automatica);
    controls_.add(StationControl::AutoPrintBox, automatica);
    left->addLayout(datas);

    auto* impressoras = new QHBoxLayout;
    auto* lblImpressora = named(new QLabel(QStringLiteral("Impressora")), "lblPortasImpressora");
    impressoras->addWidget(lblImpressora);
    controls_.add(StationControl::PrinterCaption, lblImpressora);
    // Number passed to printerSelected: 1 for cmbPorta1, 2 for cmbPorta2. It must advance in step
    // with the names in the loop.
    int selector = 1;
    for (const char* name : {"cmbPorta1", "cmbPorta2"}) {
        auto* porta = named(new QComboBox, name);
        porta->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
                         QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("COM1"),
                         QStringLiteral("COM2"), QStringLiteral("COM3"), QString()});
        // Preselects the last entry, index 8 of the nine. A selection made by code doesn't emit
        // activated, so the station isn't told of a printer choice here.
        porta->setCurrentIndex(porta->count() - 1);
        porta->setFocusPolicy(Qt::NoFocus);
        // The outer lambda copies selector, since the loop increments it and it is gone once the
        // method returns. The inner one may capture by reference only as long as guarded runs the
        // step before returning.
        connect(porta, &QComboBox::activated, this, [this, porta, selector](int) {
            guarded([&] { station_->printerSelected(selector, porta->currentText()); });
        });
        controls_.add(selector == 1 ? StationControl::FirstPrinter : StationControl::SecondPrinter,
                      porta);
        impressoras->addWidget(porta);
        ++selector;
    }
    impressoras->addStretch();
    left->addLayout(impressoras);
    lblGerando_ = named(new QLabel(QStringLiteral("Gerando Etiquetas")), "lblEtiquetas");
    progresso_ = named(new QProgressBar, "Gauge1");
    // The caption and bar start hidden and are kept as members so they can be shown later.
    lblGerando_->hide();
    progresso_->hide();
    left->addWidget(lblGerando_);
    left->addWidget(progresso_);
    left->addStretch();

    auto* right = new QVBoxLayout;
    body->addLayout(right, 2);
    auto* classificadas =
        named(new QGroupBox(QStringLiteral("Carcaças Classificadas")), "grpCarcacasClassificadas");
    gridClassificadas_ = grid(classificadas, "gridCarcacasClassificadas",
                              {QStringLiteral("Sequência"), QStringLiteral("Lote"),
                               QStringLiteral("Hora Classificação"), QStringLiteral("Usuário")});
    (new QVBoxLayout(classificadas))->addWidget(gridClassificadas_);
    // Registers the group box rather than the table, so hiding or showing this control takes the
    // title and the table together.
    controls_.add(StationControl::RecentPanel, classificadas);
    // Shares the column equally with the occurrence panel; while that panel is hidden, the layout
    // gives this list the full height.
    right->addWidget(classificadas, 1);

    pnlOcorrencias_ = named(new QWidget, "pnlOcorrencias");
    // A plain child QWidget doesn't paint its own background by default; with this set, the panel
    // is filled with its palette's window colour.
    pnlOcorrencias_->setAutoFillBackground(true);
    controls_.add(StationControl::OccurrencePanel, pnlOcorrencias_);
    auto* o = new QGridLayout(pnlOcorrencias_);
    auto* titulo = named(new QLabel(QStringLiteral("Ocorrências Qualidade")), "lblOcorrencias");
    titulo->setFont(sized(titulo, 12, true));
    o->addWidget(titulo, 0, 0, 1, 4);
    auto* cbBanda = named(new QComboBox, "cmbBanda");
    cbBanda->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB")});
    controls_.add(StationControl::BandBox, cbBanda);
    // The activated signal also fires when the operator picks the band already shown, so
    // confirming the same choice still reaches the station, which currentIndexChanged would not
    // do.
    connect(cbBanda, &QComboBox::activated, this, [this, cbBanda](int) {
        guarded([this, cbBanda] { station_->occurrences().bandBoxClosed(cbBanda->currentText()); });
    });
    auto* cbOcorrencia = named(new QComboBox, "cmbOcorrencia");
    controls_.add(StationControl::OccurrenceList, cbOcorrencia);
    auto* mais = named(new QToolButton, "btnMais");
    mais->setText(QStringLiteral("+"));
    auto* menos = named(new QToolButton, "btnMenos");
    menos->setText(QStringLiteral("-"));
    connect(mais, &QToolButton::clicked, this,
            [this] { guarded([this] { station_->occurrences().plusPressed(); }); });
    connect(menos, &QToolButton::clicked, this,
            [this] { guarded([this] { station_->occurrences().minusPressed(); }); });
    o->addWidget(new QLabel(QStringLiteral("<F12>Banda")), 1, 0);
    o->addWidget(cbBanda, 1, 1);
    o->addWidget(new QLabel(QStringLiteral("<ALT+F12>Ocorrência")), 2, 0);
    o->addWidget(cbOcorrencia, 2, 1);
    o->addWidget(mais, 2, 2);
    o->addWidget(menos, 2, 3);
    gridOcorrencias_ = grid(pnlOcorrencias_, "gridOcorrencias",
                            {QStringLiteral("Banda"), QStringLiteral("Ocorrência")});
    o->addWidget(gridOcorrencias_, 3, 0, 1, 4);
    right->addWidget(pnlOcorrencias_, 1);
    // Hiding the panel hides everything inside it, including the band box, both buttons and the
    // grid.
    pnlOcorrencias_->hide();

    // Must follow the creation of the grid, panel and buttons, because their pointers are copied
    // at this moment and would still be null earlier. The null entries are for widgets this screen
    // doesn't supply.
    lists_ = std::make_unique<StationListPanels>(
        controls_,
        StationListPanels::Widgets{
            nullptr, nullptr, nullptr, gridOcorrencias_, pnlOcorrencias_, mais, menos, {}});
    lists_->setDeleteModeLook(false);
    resize(1024, 616);
}
