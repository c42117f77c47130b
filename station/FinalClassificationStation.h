#pragma once
// The final-classification station without its window: the state the operator works on (the
// carcass in hand, its band, the choices in the drop-downs, the pending occurrences), the
// start-up and close, the badge identification, the keyboard and reader commands, and the
// timers' work. The screen is reached only through StationView.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "db/EditableRecord.h"
#include "devices/ParametrizacaoPeriferico.h"
#include "station/CommandCapture.h"
#include "station/CommandCode.h"
#include "station/HeldReads.h"
#include "station/MessageHold.h"
#include "station/OccurrenceList.h"
#include "station/ReferenceList.h"
#include "station/StationLabels.h"
#include "station/StationParameters.h"
#include "station/StationView.h"

class ReaderPort;

namespace labels {
class PrinterChannels;
class TextDocumentPrinter;
}  // namespace labels

namespace db {
class Database;
}

// A key as the station sees it before any control does.
struct StationKey {
    int key = 0;  // Qt::Key
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    QString text;  // the typed character, empty for keys without one
};

// Buttons the reader's command codes press; the station's window forwards their clicks.
enum class StationButton { Save, Configure, LastLabel, BlankLabel, SecondCopy };

class FinalClassificationStation final {
  public:
    // defaultPrinter: where "TSPRN" prints (none: that port cannot print).
    FinalClassificationStation(db::Database& db, StationView& view,
                               std::shared_ptr<labels::TextDocumentPrinter> defaultPrinter = {});
    ~FinalClassificationStation();
    FinalClassificationStation(const FinalClassificationStation&) = delete;
    FinalClassificationStation& operator=(const FinalClassificationStation&) = delete;

    // Creation: workstation, company, device parameters, the DIF caption.
    void create();
    // When the station is shown.
    void startUp();
    // When it closes: reader port closed, its settings kept.
    void close();

    // --- events from the screen and the reader
    // True when the key must not reach the focused control.
    bool keyPressed(const StationKey& key);
    // The badge field's filter for one typed character: what the field shows, or nothing.
    std::optional<QChar> badgeCharacter(QChar c);
    // Ctrl+V in the badge field: true when it must be swallowed.
    bool badgePaste();
    // Enter in the badge field.
    void badgeEnter();
    void serialPacket(const QString& packet);
    void manualBoxClicked();
    void autoPrintBoxClicked();
    void buttonPressed(StationButton button);
    // The operator moved along a drop-down.
    void listRowChanged(StationControl list, int row);
    // The band box's own list closed on text.
    void bandBoxClosed(const QString& text);
    // Printer selector 1 or 2 now shows porta.
    void printerSelected(int selector, const QString& porta);
    void plusPressed();
    void minusPressed();
    void timerFired(StationTimer timer);

    // A database error reached the operator: the next badge first checks the connection and
    // opens it again when the server dropped it.
    void suspeitarDaConexao();

    // --- the routines other parts of the station call
    bool LocalizaCracha();
    void ExecutaComando(const QString& code);
    void AjustaCampoCracha();
    bool GeneroNaEstacao();
    void RecarregaEspecies();
    // False when the automatic quality could not be had: the identification or save stops.
    bool ClassificacaoAutomatica();
    void AtualizaListasClassificacao();
    void MostraMensagem(const QString& text, int fontSize);
    // The message form with text, closing itself after 2.8 s.
    void mensagemTemporaria(const QString& text, int fontSize = 0);
    void TocaSomOK();
    void ConfiguraPaineis();
    void alterarDataAbate();
    // The save (F9, automatic mode, code "9").
    void B_GravaClick();
    bool ValidaTrocaEspecie(const QVariant& especie, const QVariant& registro);
    // Throws AppError with the refusal when the halves are read out of order.
    void ValidaOrdemBandas();

    // Where the save is reached (F9, automatic mode, code "9"): B_GravaClick; tests of the
    // identification count the calls instead.
    std::function<void()> saveEntry;

    // --- state
    bool vErro = false;
    bool vConfirmaTransacao = false;
    QString vBanda = QStringLiteral("AB");
    QString vCracha;
    QString vSequencia;
    QVariant vEndereco;
    bool vAtualizarScroll = false;
    QString banda = QStringLiteral("A");
    bool ModoExclusaoOcorrenciaAtivo = false;
    int solicita_senha_class_final = 1;
    QVariant vTipoSequenciaAbate;
    bool FVerificaTerminalDIF = false;
    int v_DEFAULT_COMPANY = 0;
    QDateTime dataAbate;  // the station's slaughter date
    StationParameters parametros;
    TParametrizacaoPeriferico parametroPeriferico;
    int utilizaPlanoArmazenagem = 0;
    bool somOkHabilitado = false;

    QString NomeEstacao();
    bool DefineTerminalDIF();
    bool VerificaTerminalDIF() const { return FVerificaTerminalDIF; }

    const db::EditableRecord& registro() const { return registro_; }
    db::EditableRecord& registro() { return registro_; }
    bool registroCarregado() const { return registroCarregado_; }
    bool emEdicao() const { return emEdicao_; }
    const OccurrenceList& ocorrencias() const { return ocorrencias_; }
    OccurrenceList& ocorrencias() { return ocorrencias_; }
    const QString& codigoComando() const { return capture_.buffer(); }
    ReaderPort* leitor() const { return leitor_.get(); }
    // The label commands; none before the start-up created them or after the close.
    StationLabels* etiquetas() const { return etiquetas_.get(); }

    ReferenceList especies;
    ReferenceList destinos;
    ReferenceList qualidades;
    ReferenceList tipificacoes;
    ReferenceList idades;
    ReferenceList codigosOcorrencia;
    ReferenceList enderecos;

  private:
    // The events' own work; the public handlers above run it as one station event, so reads
    // that arrive meanwhile wait for its end (HeldReads).
    bool teclaPressionada(const StationKey& key);
    void enterNoCracha();
    void lerPacote(const QString& packet);
    void botaoPressionado(StationButton button);
    void temporizador(StationTimer timer);
    void lerRetidas();
    ReferenceList* listOf(StationControl control);
    StationControl textOf(StationControl list) const;
    void showListRow(StationControl list);
    bool carregaRegistro(const QString& chave);
    bool afterLookup();
    void mostrarCarcaca();
    // A read refused: no carcass in hand, the badge field empty and focused.
    void recusarLeitura();
    void confirmedGenderReload();
    void openSpeciesForRecord(int confirm);
    void openSpecies(const QVariant& lote, int confirm, const QString& sexo);
    void reopenAges();
    void toggleDropDown(StationControl list);
    void showDropDown(StationControl list);
    void hideOtherDropDowns(StationControl shown);
    void selectionCommand(station::FirstCommand command);
    // True when the identifier chose a row of the focused drop-down.
    bool selectIdentifier(const QString& identifier);
    void chooseBand(const QString& code);
    void occurrenceByCode(const QString& code);
    void toggleCheck(StationControl box);
    void setDeleteMode(bool on);
    void manualModeSwitch(StationControl clicked);
    void save();
    void auditar(const QString& texto);
    void gravar();
    void gravarRegistro();
    void antesDeGravar();
    void depoisDeAplicar();
    void limparAposGravar();
    void fecharRegistro();
    QVariant idPelaDescricao(const char* tabela, const char* coluna, StationControl campo,
                             const char* condicao);
    void sixCharacterCode(const QString& key);
    void printerPorts();
    void lastBadge();
    void defaultsFromLastCarcass();
    void applyStartupGeometry();
    void openReader();
    void refreshRecentList();
    bool manual() const;
    bool confirmaGenero() const { return parametros.confirmarGeneroClasFinal == 1; }
    bool porEmpresa() const;
    QString metodo() const { return parametros.metodoIdentificaAnimalAbate; }
    QDate dia() const { return dataAbate.date(); }

    db::Database& db_;
    StationView& view_;
    QString estacaoTrabalho_;
    bool estacaoLida_ = false;
    db::EditableRecord registro_;
    bool registroCarregado_ = false;
    bool emEdicao_ = false;
    OccurrenceList ocorrencias_;
    station::CommandCapture capture_;
    std::unique_ptr<ReaderPort> leitor_;
    std::unique_ptr<labels::PrinterChannels> impressoras_;
    std::unique_ptr<StationLabels> etiquetas_;
    QList<RecentCarcass> recentes_;
    bool conexaoSuspeita_ = false;
    void verificarConexao();
    // Set while a save's transaction is open: messages wait there until it has ended.
    std::vector<HeldMessage>* retidas_ = nullptr;
    HeldReads leituras_;
    void mostrarRetidas(const std::vector<HeldMessage>& mensagens);
    // The status strip's reader and printer entries.
    void mostrarLeitor(bool aberto);
    void mostrarImpressoras();
    QString semParametros() const;
    StationGeometry geometry_;
};
