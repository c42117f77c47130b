// The station's controls and where they sit. Positions are those of the plant's screen; what
// the start-up changes with the company's switches is placed in ClassificacaoFinalPlacement.cpp.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "devices/ui/ReaderIndicator.h"
#include "station/ui/ClassificacaoFinal.h"
#include "station/ui/ScreenMetrics.h"
#include "station/ui/StatusStrip.h"

namespace {

using station_screen::kRightWidth;
using station_screen::kToolBar;
using station_screen::kWidth;

// Starts from the widget's current font, so the family stays and only size and weight change. The
// caller still has to pass the result to setFont. Weight is set either way: without the third
// argument a bold font becomes normal.
QFont sized(QWidget* w, int points, bool bold = false) {
    QFont f = w->font();
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The y given here counts from the top of the window, tool bar included, as the plant's screen is
// measured. The parent starts below the tool bar, so kToolBar is taken off. This holds only for a
// parent lying at the origin of the client area, such as centre_.
QLabel* caption(QWidget* parent, const QString& text, const char* name, int x, int y, int w,
                int h = 30) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(sized(l, 10, true));
    l->setGeometry(x, y - kToolBar, w, h);
    return l;
}

// The operator cannot type here: the text comes from code, and a choice is made in the drop-down
// laid over the field. y counts from the window's top, as in caption().
QLineEdit* field(QWidget* parent, const char* name, int x, int y, int w, int h = 32) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFont(sized(e, 14, true));
    e->setGeometry(x, y - kToolBar, w, h);
    return e;
}

// Takes the place and size of the field it covers, copied once. The field must therefore already
// be positioned and have the same parent, since geometry is relative to the parent. A later move
// of the field does not carry the list along, which is why arrange() moves AddressText and
// AddressList separately. It starts hidden, leaving the field in sight.
QComboBox* dropDown(QWidget* parent, const char* name, const QLineEdit* over) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setFont(sized(c, 14, true));
    c->setGeometry(over->geometry());
    c->setMaxVisibleItems(16);
    c->hide();
    return c;
}

// y counts from the window's top here too, but whatever is placed inside the box counts from the
// box's own corner.
QGroupBox* box(QWidget* parent, const QString& title, const char* name, int x, int y, int w,
               int h) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setFont(sized(g, 10, true));
    g->setGeometry(x, y - kToolBar, w, h);
    return g;
}

// x and y are relative to the group box, so kToolBar is not subtracted. The label starts empty and
// is 26 pixels high to hold the 16 point text.
QLabel* value(QGroupBox* parent, const char* name, int x, int y, int w) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(sized(l, 16, true));
    l->setGeometry(x, y, w, 26);
    return l;
}

// Starts without rows, and the number of captions sets the number of columns. The cells are for
// reading only, and a click selects one whole row. The grid gets no position here: the caller puts
// it in a layout.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& columns) {
    auto* t = new QTableWidget(0, static_cast<int>(columns.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(columns);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->setFont(sized(t, 10));
    // Every column in sight, each as wide as its caption and values: a grid that scrolls
    // sideways hides its last column from the line.
    t->horizontalHeader()->setFont(sized(t->horizontalHeader(), 9));
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The last column also takes the width the others leave over, so the grid shows no empty strip
    // on its right.
    t->horizontalHeader()->setStretchLastSection(true);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

}  // namespace

// Creates the widgets at their base positions and registers in controls_ those that are later
// looked up by StationControl; arrange() then moves some of them and resizes the window. station_
// is touched only inside the click and selection handlers, so it may still be unset while this
// runs but must exist before the first of them fires.
void TF_ClassificacaoFinal::buildScreen() {
    auto* bGravar =
        addToolButton(QStringLiteral("btnGravar"), QStringLiteral("<F9> &Grava e Imprime"));
    auto* bConfigurar =
        addToolButton(QStringLiteral("btnConfigurar"), QStringLiteral("&Configurar"));
    indicador_ = new ReaderIndicator(ToolBar1);
    indicador_->setObjectName(QStringLiteral("indicadorLeitor"));
    // addWidget appends at this moment, so the place of this call among the addToolButton calls
    // matters for where the indicator ends up in the bar.
    ToolBar1->layout()->addWidget(indicador_);
    auto* bUltima =
        addToolButton(QStringLiteral("btnUltimaEtiqueta"), QStringLiteral("&Última Etiqueta"));
    auto* bBranco =
        addToolButton(QStringLiteral("btnEtiquetaBranco"), QStringLiteral("Etiqueta em &Branco"));
    auto* bVia = addToolButton(QStringLiteral("btnSegundaVia"), QStringLiteral("Segunda &Via"));
    auto* bEstornar = addToolButton(QStringLiteral("btnEstornar"), QStringLiteral("Estornar"));
    auto* bGrf = addToolButton(QStringLiteral("btnCarregarGRF"), QStringLiteral("Carregar GRF"));
    // Only these three buttons are registered in controls_; the other ones are reached through
    // their click handlers alone.
    controls_.add(StationControl::SaveButton, bGravar);
    controls_.add(StationControl::ConfigureButton, bConfigurar);
    controls_.add(StationControl::ReversalButton, bEstornar);
    // The outer lambda is the slot; the inner one is the step handed to guarded(). The handlers
    // below follow the same pattern, so station calls go through guarded() and are not made
    // directly from the slot.
    connect(bGravar, &QToolButton::clicked, this,
            [this] { guarded([this] { station_->buttonPressed(StationButton::Save); }); });
    connect(bConfigurar, &QToolButton::clicked, this,
            [this] { guarded([this] { station_->buttonPressed(StationButton::Configure); }); });
    connect(bUltima, &QToolButton::clicked, this,
            [this] { guarded([this] { station_->buttonPressed(StationButton::LastLabel); }); });
    connect(bBranco, &QToolButton::clicked, this,
            [this] { guarded([this] { station_->buttonPressed(StationButton::BlankLabel); }); });
    connect(bVia, &QToolButton::clicked, this,
            [this] { guarded([this] { station_->buttonPressed(StationButton::SecondCopy); }); });
    bEstornar->setToolTip(QStringLiteral("Estornar a última classificação realizada!"));
    connect(bEstornar, &QToolButton::clicked, this,
            [this] { guarded([this] { station_->buttonPressed(StationButton::Reversal); }); });
    connect(bGrf, &QToolButton::clicked, this, [this] {
        dialogs_.showMessage(
            QStringLiteral("A carga de GRF ainda não está disponível nesta versão da "
                           "estação."),
            10);
    });

    auto* layout = new QVBoxLayout(clientArea());
    // Without margins centre_ begins exactly at the client area's corner. The positions computed
    // as y - kToolBar depend on that: a margin here would shift every control placed on centre_.
    layout->setContentsMargins(0, 0, 0, 0);
    centre_ = new QWidget(clientArea());
    centre_->setObjectName(QStringLiteral("pnlCentro"));
    layout->addWidget(centre_);
    status_ = new StatusStrip(clientArea());
    layout->addWidget(status_);

    caption(centre_, QStringLiteral("<F3> Crachá Identificador"), "lblCracha", 8, 52, 320, 24);
    // Built by hand and not with field(), because this one has to accept input. It starts at 76,
    // where the caption above it ends (52 + 24), and its 62 pixels make room for the 35 point
    // text.
    edtCracha_ = new QLineEdit(centre_);
    edtCracha_->setObjectName(QStringLiteral("edtCracha"));
    edtCracha_->setGeometry(8, 76 - kToolBar, 600, 62);
    edtCracha_->setFont(sized(edtCracha_, 35, true));
    controls_.add(StationControl::BadgeField, edtCracha_);
    auto* manual = new QCheckBox(QStringLiteral("<F2> Manual"), centre_);
    manual->setObjectName(QStringLiteral("chkManual"));
    manual->setFont(sized(manual, 12, true));
    manual->setGeometry(458, 52 - kToolBar, 150, 24);
    controls_.add(StationControl::ManualBox, manual);
    // clicked, not toggled: setChecked() from code does not emit it, so only an operator's action
    // reports a mode switch. The handler passes which box it was, not its new state.
    connect(manual, &QCheckBox::clicked, this, [this] {
        guarded([this] { station_->parts().identification.modeSwitch(StationControl::ManualBox); });
    });

    // One entry per row of caption, field and drop-down, the rows 38 pixels apart (146, 184, 222,
    // 260). StationControl::Other in the caption column marks a caption that is not registered.
    const struct {
        StationControl caption, text, list;
        const char* captionName;
        const char* textName;
        const char* listName;
        const char* label;
        int top;
    } items[] = {
        {StationControl::GenderCaption, StationControl::GenderText, StationControl::GenderList,
         "lblGenero", "edtGenero", "cbGenero", "<F5> Gênero", 146},
        {StationControl::Other, StationControl::DestinationText, StationControl::DestinationList,
         "lblDestino", "edtDestino", "cbDestino", "<F6> Destino", 184},
        {StationControl::Other, StationControl::QualityText, StationControl::QualityList,
         "lblQualidade", "edtQualidade", "cbQualidade", "<F8> Qualidade", 222},
        {StationControl::Other, StationControl::TypificationText, StationControl::TypificationList,
         "lblTipificacao", "edtTipificacao", "cbTipificacao", "<F7> Tipificação", 260},
    };
    // For the first entry this puts the field at 180, 146 - kToolBar, 280 by 32, and the hidden
    // list on the same rectangle. The labels are read as UTF-8 because they contain accents; the
    // object names are plain ASCII.
    for (const auto& item : items) {
        QLabel* l =
            caption(centre_, QString::fromUtf8(item.label), item.captionName, 8, item.top, 150);
        // Only the gender caption has an identifier of its own. Registering the others would file
        // three different labels under the same Other.
        if (item.caption != StationControl::Other)
            controls_.add(item.caption, l);
        QLineEdit* t = field(centre_, item.textName, 180, item.top, 280);
        controls_.add(item.text, t);
        controls_.add(item.list, dropDown(centre_, item.listName, t));
    }
    lblClassificacao_ = new QLabel(centre_);
    lblClassificacao_->setObjectName(QStringLiteral("lblClassificacao"));
    lblClassificacao_->setAlignment(Qt::AlignCenter);
    lblClassificacao_->setWordWrap(true);
    lblClassificacao_->setFont(sized(lblClassificacao_, 13, true));
    // Stands to the right of the four rows and is as tall as all of them: from 146 to 292, where
    // the last field ends (260 + 32).
    lblClassificacao_->setGeometry(466, 146 - kToolBar, 144, 146);

    auto* lote = box(centre_, QStringLiteral("Lote"), "grpLote", 8, 296, 200, 58);
    new QLabel(QStringLiteral("Número"), lote);
    // findChild returns the box's only label at this point, the one just created. It has to run
    // before another label is added to the box, or the wrong one could be placed.
    lote->findChild<QLabel*>()->setGeometry(8, 18, 90, 14);
    auto* seqLabel = new QLabel(QStringLiteral("Sequência"), lote);
    seqLabel->setGeometry(104, 18, 90, 14);
    controls_.add(StationControl::LotNumber, value(lote, "lblNumeroLote", 8, 30, 90));
    controls_.add(StationControl::LotSequence, value(lote, "lblSequenciaLote", 104, 30, 90));
    auto* seq =
        box(centre_, QStringLiteral("Sequencial Abate"), "grpSequencialAbate", 214, 296, 160, 58);
    controls_.add(StationControl::SlaughterSequence, value(seq, "lblSequencialAbate", 8, 24, 144));
    auto* ultima = box(centre_, QStringLiteral("Última Sequência Classificada"),
                       "grpUltimaSequencia", 380, 296, 228, 58);
    // The registered widget is the value, not the box around it. arrange() moves the whole box
    // through parentWidget(), so the value must remain a direct child of the box.
    controls_.add(StationControl::LastSequence, value(ultima, "lblUltimaSequencia", 8, 24, 212));

    caption(centre_, QStringLiteral("Data do Abate"), "lblDataAbate", 8, 362, 112);
    QLineEdit* dataAbate = field(centre_, "edtDataAbate", 120, 360, 110);
    // Replaces the 14 point font set by field(), as this field is only 110 pixels wide. Being
    // disabled as well as read-only, it cannot take the focus.
    dataAbate->setFont(sized(dataAbate, 12, true));
    dataAbate->setEnabled(false);
    controls_.add(StationControl::SlaughterDate, dataAbate);
    auto* automatica = new QCheckBox(QStringLiteral("<F4> Impressão Automática"), centre_);
    automatica->setObjectName(QStringLiteral("chkImpressaoAutomatica"));
    automatica->setFont(sized(automatica, 8, true));
    automatica->setGeometry(234, 360 - kToolBar, 206, 32);
    controls_.add(StationControl::AutoPrintBox, automatica);
    // As with the manual box, clicked leaves out changes made by setChecked().
    connect(automatica, &QCheckBox::clicked, this, [this] {
        guarded(
            [this] { station_->parts().identification.modeSwitch(StationControl::AutoPrintBox); });
    });
    auto* impressoras =
        box(centre_, QStringLiteral("Impressão Simultânea"), "grpImpressoras", 442, 352, 166, 48);
    impressoras->setFont(sized(impressoras, 8, true));
    // Selectors wide enough to tell LPT1 from LPT2 at arm's length: a narrow arrow leaves the
    // room to the port's name.
    auto* lblImpressora = new QLabel(impressoras);
    lblImpressora->setObjectName(QStringLiteral("lblImpressora"));
    lblImpressora->setFont(sized(lblImpressora, 7));
    // The three parts fill the 166 pixel box almost exactly: caption from 3 to 53, first selector
    // from 53 to 109, second from 109 to 165. Widening one means taking the room from another.
    lblImpressora->setGeometry(3, 20, 50, 22);
    controls_.add(StationControl::PrinterCaption, lblImpressora);
    auto* impressora1 = new QComboBox(impressoras);
    impressora1->setObjectName(QStringLiteral("cbImpressora1"));
    impressora1->setGeometry(53, 18, 56, 24);
    auto* impressora2 = new QComboBox(impressoras);
    impressora2->setObjectName(QStringLiteral("cbImpressora2"));
    impressora2->setGeometry(109, 18, 56, 24);
    for (QComboBox* impressora : {impressora1, impressora2}) {
        impressora->setFont(sized(impressora, 8, true));
        impressora->setStyleSheet(QStringLiteral(
            "QComboBox { padding-left: 2px; } QComboBox::drop-down { width: 9px; }"));
    }
    controls_.add(StationControl::FirstPrinter, impressora1);
    controls_.add(StationControl::SecondPrinter, impressora2);
    // Numbers the selectors for printerSelected(): 1 for cbImpressora1, 2 for cbImpressora2. The
    // handler captures it by value, since the variable is counted up after each connection and is
    // gone once this method returns.
    int selector = 1;
    for (QComboBox* impressora : {impressora1, impressora2}) {
        impressora->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"),
                              QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                              QStringLiteral("LPT3"), QStringLiteral("COM1"),
                              QStringLiteral("COM2"), QStringLiteral("COM3"), QString()});
        // Filling an empty combo box selects its first entry, which would leave PRN chosen. This
        // selects the last of the nine entries instead, index 8, added as QString(). An entry
        // appended after it would become the starting choice.
        impressora->setCurrentIndex(impressora->count() - 1);
        // activated reports the operator's choices only, even when the same entry is picked again;
        // setCurrentIndex() from code does not emit it.
        connect(impressora, &QComboBox::activated, this, [this, impressora, selector](int) {
            guarded([&] { station_->printerSelected(selector, impressora->currentText()); });
        });
        ++selector;
    }

    pnlIdade_ = new QWidget(centre_);
    pnlIdade_->setObjectName(QStringLiteral("pnlIdade"));
    // arrange() reads this height of 44 to push down what lies below the panel: with the panel and
    // without addressing, the station grows from 524 to 568. Starting at x 0 lets the children use
    // the same 8 and 180 as the rows above. Their y counts from the panel, so kToolBar is taken
    // off only here.
    pnlIdade_->setGeometry(0, 404 - kToolBar, 616, 44);
    auto* lblIdade = new QLabel(QStringLiteral("<F10> Idade Faixa"), pnlIdade_);
    lblIdade->setFont(sized(lblIdade, 10, true));
    lblIdade->setGeometry(8, 6, 170, 30);
    auto* edtIdade = new QLineEdit(pnlIdade_);
    edtIdade->setObjectName(QStringLiteral("edtIdade"));
    edtIdade->setReadOnly(true);
    edtIdade->setFont(sized(edtIdade, 14, true));
    edtIdade->setGeometry(180, 6, 280, 32);
    controls_.add(StationControl::AgePanel, pnlIdade_);
    controls_.add(StationControl::AgeText, edtIdade);
    // The panel is the parent, not centre_, because the copied geometry is relative to the panel.
    // This also makes the list move and hide with it.
    controls_.add(StationControl::AgeList, dropDown(pnlIdade_, "cbIdade", edtIdade));
    pnlIdade_->hide();

    // These tops (421, 415 and 460 for the chamber box) are the ones arrange() starts from. It
    // sets the positions again, so a change made only here is lost once it runs; the sizes do come
    // from here, as arrange() only moves these widgets.
    controls_.add(
        StationControl::AddressCaption,
        caption(centre_, QStringLiteral("<F11> Endereçamento"), "lblEnderecamento", 8, 421, 172));
    QLineEdit* endereco = field(centre_, "edtEnderecamento", 180, 415, 280);
    controls_.add(StationControl::AddressText, endereco);
    controls_.add(StationControl::AddressList, dropDown(centre_, "cbEnderecamento", endereco));
    auto* camara = box(centre_, QStringLiteral("Câmara:"), "grpCamara", 8, 460, 366, 52);
    // Sits at the top edge of the box, on the line of its title and to the right of "Câmara:". The
    // height is then cut from 26 to 16 so that it ends where the headings below begin.
    QLabel* nomeCamara = value(camara, "lblCamara", 64, 0, 294);
    nomeCamara->setFixedHeight(16);
    camara_[0] = nomeCamara;
    // Slot 0 of camara_ holds the chamber's name; slots 1 to 3 take capacity, addressed and
    // remaining, in the order of the list below. StationListPanels receives the array as it
    // stands, so reordering the entries changes which label is in which slot.
    int coluna = 1;
    // Only the first entry spells out std::tuple: the type is deduced from it and the other braces
    // are converted to it. The columns are 120 pixels apart and 110 wide.
    for (const auto& [text, name, x] : {std::tuple{"Capacidade", "lblCapacidade", 8},
                                        {"Endereçado", "lblEnderecado", 128},
                                        {"Restante", "lblRestante", 248}}) {
        auto* l = new QLabel(QString::fromUtf8(text), camara);
        l->setGeometry(x, 16, 110, 14);
        camara_[coluna++] = value(camara, name, x, 28, 110);
    }
    controls_.add(StationControl::ChamberBox, camara);

    // The label and the progress bar get no geometry here; arrange() sets both, since their top
    // depends on addressing and the age panel.
    lblGerando_ = new QLabel(QStringLiteral("Gerando Etiquetas"), centre_);
    lblGerando_->setObjectName(QStringLiteral("lblGerandoEtiquetas"));
    lblGerando_->hide();
    progresso_ = new QProgressBar(centre_);
    progresso_->setObjectName(QStringLiteral("pbEtiquetas"));
    progresso_->hide();

    pnlListas_ = new QWidget(centre_);
    pnlListas_->setObjectName(QStringLiteral("pnlListas"));
    // arrange() keeps this height and adds it to the station when the lot lists are in use, for
    // example 524 + 150 = 674 without addressing or the age panel. The position at the foot is
    // also set there.
    pnlListas_->resize(600, 150);
    auto* listas = new QHBoxLayout(pnlListas_);
    listas->setContentsMargins(0, 0, 0, 0);
    auto* classificado = new QGroupBox(QStringLiteral("Classificado"), pnlListas_);
    auto* aClassificar = new QGroupBox(QStringLiteral("A Classificar"), pnlListas_);
    gridClassificado_ =
        grid(classificado, "gridClassificado",
             {QStringLiteral("Lote"), QStringLiteral("Genero"), QStringLiteral("Qtde.")});
    gridAClassificar_ =
        grid(aClassificar, "gridAClassificar", {QStringLiteral("Lote"), QStringLiteral("Qtde.")});
    (new QVBoxLayout(classificado))->addWidget(gridClassificado_);
    (new QVBoxLayout(aClassificar))->addWidget(gridAClassificar_);
    // Stretch 3 to 2 gives the three-column grid more of the width than the two-column one.
    listas->addWidget(classificado, 3);
    listas->addWidget(aClassificar, 2);
    controls_.add(StationControl::ListPanel, pnlListas_);
    pnlListas_->hide();

    // One handler serves these six lists and passes on which list it was. It comes after the lists
    // are registered, because it fetches them back from controls_. The occurrence list is
    // connected in buildRightSide(), where it is created.
    for (StationControl list :
         {StationControl::GenderList, StationControl::DestinationList, StationControl::QualityList,
          StationControl::TypificationList, StationControl::AgeList, StationControl::AddressList}) {
        // The cast is unchecked, so each identifier in this loop must have been registered with a
        // QComboBox.
        auto* combo = static_cast<QComboBox*>(controls_.widget(list));
        connect(combo, &QComboBox::activated, this, [this, list](int row) {
            guarded([this, list, row] { station_->parts().dropDowns.rowChanged(list, row); });
        });
    }
    // Comes last because it hands the lot grids and the chamber labels created above to
    // StationListPanels.
    buildRightSide();
}

// Needs centre_, camara_ and both lot grids from buildScreen(). The recent carcasses and the
// occurrences share one column, and lists_ is created at the end, once all the widgets it is given
// exist.
void TF_ClassificacaoFinal::buildRightSide() {
    pnlDireita_ = new QWidget(centre_);
    pnlDireita_->setObjectName(QStringLiteral("pnlDireita"));
    controls_.add(StationControl::RightSide, pnlDireita_);
    auto* direita = new QVBoxLayout(pnlDireita_);
    direita->setContentsMargins(0, 0, 0, 0);

    grpRecentes_ = new QGroupBox(QStringLiteral("Carcaças Classificadas"), pnlDireita_);
    grpRecentes_->setObjectName(QStringLiteral("grpCarcacasClassificadas"));
    grpRecentes_->setFont(sized(grpRecentes_, 10, true));
    gridRecentes_ = grid(grpRecentes_, "gridCarcacasClassificadas",
                         {QStringLiteral("Sequência"), QStringLiteral("Banda"),
                          QStringLiteral("Hora Classificação"), QStringLiteral("Habilitação")});
    // This grid never takes the keyboard focus, by click or by Tab, so touching it leaves the
    // focus where the operator was working.
    gridRecentes_->setFocusPolicy(Qt::NoFocus);
    (new QVBoxLayout(grpRecentes_))->addWidget(gridRecentes_);
    controls_.add(StationControl::RecentPanel, grpRecentes_);
    // Both panels have stretch 1, and a hidden one gives its room to the other. When both are in
    // use, arrange() fixes this one at half the height.
    direita->addWidget(grpRecentes_, 1);

    pnlOcorrencias_ = new QWidget(pnlDireita_);
    pnlOcorrencias_->setObjectName(QStringLiteral("pnlOcorrencias"));
    // A plain child widget lets its parent's background show through; with this the panel paints
    // the background of its own palette.
    pnlOcorrencias_->setAutoFillBackground(true);
    controls_.add(StationControl::OccurrencePanel, pnlOcorrencias_);
    auto* o = new QGridLayout(pnlOcorrencias_);
    auto* titulo = new QLabel(QStringLiteral("Ocorrências Qualidade"), pnlOcorrencias_);
    titulo->setObjectName(QStringLiteral("lblOcorrencias"));
    titulo->setFont(sized(titulo, 12, true));
    o->addWidget(titulo, 0, 0, 1, 4);
    auto* lblBanda = new QLabel(QStringLiteral("<F12>Banda"), pnlOcorrencias_);
    lblBanda->setObjectName(QStringLiteral("lblBanda"));
    auto* cbBanda = new QComboBox(pnlOcorrencias_);
    cbBanda->setObjectName(QStringLiteral("cbBanda"));
    cbBanda->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB")});
    controls_.add(StationControl::BandBox, cbBanda);
    // The band is passed on as the text shown, A, B or AB, so the entries above are values the
    // logic receives and not just captions. Picking the same band again reports it again.
    connect(cbBanda, &QComboBox::activated, this, [this, cbBanda](int) {
        guarded([this, cbBanda] {
            station_->parts().occurrences.bandBoxClosed(cbBanda->currentText());
        });
    });
    auto* lblOcorrencia = new QLabel(QStringLiteral("<ALT+F12>Ocorrência"), pnlOcorrencias_);
    lblOcorrencia->setObjectName(QStringLiteral("lblOcorrencia"));
    auto* cbOcorrencia = new QComboBox(pnlOcorrencias_);
    cbOcorrencia->setObjectName(QStringLiteral("cbOcorrencia"));
    // Gets no entries here. Its choices go through the same dropDowns.rowChanged() as the six
    // lists of buildScreen(), as a row number and not as text.
    controls_.add(StationControl::OccurrenceList, cbOcorrencia);
    connect(cbOcorrencia, &QComboBox::activated, this, [this](int row) {
        guarded([this, row] {
            station_->parts().dropDowns.rowChanged(StationControl::OccurrenceList, row);
        });
    });
    btnMais_ = new QToolButton(pnlOcorrencias_);
    btnMais_->setObjectName(QStringLiteral("btnMais"));
    btnMais_->setText(QStringLiteral("+"));
    btnMenos_ = new QToolButton(pnlOcorrencias_);
    btnMenos_->setObjectName(QStringLiteral("btnMenos"));
    btnMenos_->setText(QStringLiteral("-"));
    connect(btnMais_, &QToolButton::clicked, this,
            [this] { guarded([this] { station_->parts().occurrences.plusPressed(); }); });
    connect(btnMenos_, &QToolButton::clicked, this,
            [this] { guarded([this] { station_->parts().occurrences.minusPressed(); }); });
    o->addWidget(lblBanda, 1, 0);
    o->addWidget(cbBanda, 1, 1);
    o->addWidget(lblOcorrencia, 2, 0);
    o->addWidget(cbOcorrencia, 2, 1);
    o->addWidget(btnMais_, 2, 2);
    o->addWidget(btnMenos_, 2, 3);
    gridOcorrencias_ = grid(pnlOcorrencias_, "gridOcorrencias",
                            {QStringLiteral("Banda"), QStringLiteral("Ocorrência")});
    // Spans the four columns of the layout, as the title does: label, list, plus and minus.
    o->addWidget(gridOcorrencias_, 3, 0, 1, 4);
    direita->addWidget(pnlOcorrencias_, 1);
    // The same formula as in arrange() for a station 616 high: 8 pixels free above and 8 below. It
    // holds until arrange() knows the real height.
    pnlDireita_->setGeometry(616, 8, kRightWidth - 8, 616 - kToolBar - 16);
    // The braces fill Widgets by position, so their order must follow its declaration. The
    // pointers are taken as they are now: a widget created after this line would be passed as it
    // was before.
    lists_ = std::make_unique<StationListPanels>(
        controls_, StationListPanels::Widgets{gridClassificado_, gridAClassificar_, gridRecentes_,
                                              gridOcorrencias_, pnlOcorrencias_, btnMais_,
                                              btnMenos_, camara_});
    lists_->setDeleteModeLook(false);
    // The size before arrange() runs: full width and the height of the station with addressing,
    // plus the status strip, which is not part of the 616.
    resize(kWidth, 616 + StatusStrip::kHeight);
}
