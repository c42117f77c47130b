#pragma once
// The final-classification station's label printing: sets up its label engine from the
// company's parameters and the printer selectors, and runs the label commands (the print after
// a save, the last label, the blank label, the second copy) and the selectors' changes. Print
// failures are shown to the operator and never leave a command: the carcass stays saved.

#include <QDate>
#include <QString>
#include <functional>

#include "labels/ImpressaoCampos.h"
#include "labels/ImprimeEtq.h"
#include "labels/LabelError.h"
#include "station/StationParameters.h"

class StationLabelView;

namespace db {
class Database;
}
namespace labels {
class PrinterChannels;
}

class StationLabels final {
  public:
    // The station's message routine (MostraMensagem): text and font size.
    using Mensagem = std::function<void(const QString& text, int fontSize)>;

    // Created when the station starts; empresa and estacao name the workstation's printer row.
    StationLabels(db::Database& db, const labels::PrinterChannels& impressoras,
                  StationLabelView& view, Mensagem mostraMensagem, int empresa, QString estacao);
    StationLabels(const StationLabels&) = delete;

    // The weighing station's labels: a save marks its record printed itself, so the engine
    // registers only second copies, and an inactive layout is named with that station's text.
    void forWeighingStation() { weighing_ = true; }
    StationLabels& operator=(const StationLabels&) = delete;

    // Sets the engine up from the parameters, the slaughter date and the selectors' ports. The
    // other commands keep using these parameters and this date.
    void ConfigurarImpressao(const StationParameters& parametros, const QDate& dataAbate);
    // False, after its message, when the station's layout is missing or inactive.
    bool ValidarLayoutEtiqueta();

    // What became of the labels after a save.
    enum class AfterSave {
        NotPrinted,     // an error, or the company prints at the traceability point
        LayoutRefused,  // the station's layout is missing or inactive (the operator was told)
        Sent,           // sent to every printer; a printer's fault was shown to the operator
    };
    // The labels of a carcass just saved, on every printer, when the company prints at the
    // classification (MODO_CLASSIFICACAO_FINAL) or not at the traceability point. The one
    // place that decides whether a save prints and checks the layout first.
    AfterSave printAfterSave(bool erro, const QString& cracha, station::Band banda);
    // The labels of a carcass on every printer, the layout checked first.
    AfterSave printCarcass(const QString& cracha, station::Band banda);
    // "Última Etiqueta": one copy again, registered as a second copy; with two printers the
    // operator may pick one.
    void ultimaEtiqueta(const QString& cracha, station::Band banda);
    // "Etiqueta em Branco": the layout, copies and port chosen in the layout dialog.
    void etiquetaBranco();
    // SegundaVia, called by the second-copy dialog: the configured copies, registered as a
    // second copy; porta empty prints on every printer.
    void segundaVia(const QString& cracha, const QString& porta, station::Band banda);
    // "Segunda Via": reconfigures and opens the second-copy dialog.
    void abrirSegundaVia();
    // "Carregar GRF": lists the station's layout under CLAUSULA_IN key 99 and opens the
    // graphics upload, which ticks that layout's packages.
    void carregarGrf();
    // The graphics packages the station's layout needs (Q_Grf), read at the end of start-up.
    void abrirPacotesGrf();
    const QList<qint64>& pacotesGrf() const { return pacotesGrf_; }
    // Printer selector 1 or 2 now shows porta: stored in the workstation's printer row and
    // used from the next print on.
    void portaAlterada(int selector, const QString& porta);

    const labels::TImprimeEtqClass& vImpressaoEtq() const { return engine_; }
    // Where printer faults are logged (the daily log's folder unless replaced; tests do).
    void setLogFolder(const QString& folder) { logFolder_ = folder; }
    // The engine's waits between passes; tests replace them.
    void setPausa(labels::Pausa pausa);

  private:
    void reconfigurar() { ConfigurarImpressao(parametros_, dataAbate_); }
    QStringList portasConfiguradas() const;
    void storePrinterPort(int selector, const QString& porta);
    // Runs a command, showing its failure at the print commands' size. A printer fault is
    // also logged; for a carcass's labels the operator is told it is saved and how to reprint.
    void guarded(const std::function<void()>& command, bool carcaca = false);
    void printerFault(const labels::PrinterError& e, bool carcaca);

    db::Database& db_;
    const labels::PrinterChannels& impressoras_;
    StationLabelView& view_;
    Mensagem mostraMensagem_;
    int empresa_;
    QString estacao_;
    labels::TImprimeEtqClass engine_;
    labels::Pausa pausa_ = labels::pausaReal;
    StationParameters parametros_;
    QDate dataAbate_;
    QString logFolder_;
    QList<qint64> pacotesGrf_;
    bool weighing_ = false;
};
