#pragma once
// The weighing station window: the final classification of a line whose carcasses were weighed
// and classified at the scale. It builds the controls, forwards keys, clicks, timer ticks and
// reader packets to the station's logic, and shows what the logic tells it to; the rules are all
// in WeighingStation.

#include <QTimer>
#include <functional>
#include <memory>

#include "devices/ui/MessageBoxWarnings.h"
#include "forms/ui/SingleForm7.h"
#include "station/SecondCopyCaller.h"
#include "station/StationView.h"
#include "station/ui/StationControlMap.h"
#include "station/ui/StationDialogs.h"
#include "station/ui/StationListPanels.h"
#include "weighing/WeighingStation.h"
#include "weighing/WeighingView.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class ReaderIndicator;
class StatusStrip;

namespace db {
class Database;
}

class TF_ClassificacaoFinalPesagem final : public TCF_Single_Form7,
                                           public StationLabelView,
                                           public StationTimerView,
                                           public StationFrame,
                                           public SecondCopyCaller,
                                           public WeighingScreenParts {
    Q_OBJECT
  public:
    // db: the connection the station reads and writes, handed down by the plug-in.
    explicit TF_ClassificacaoFinalPesagem(db::Database& db, QWidget* parent = nullptr);
    ~TF_ClassificacaoFinalPesagem() override;

    WeighingStation& station() { return *station_; }

    // StationFrame
    void styleBadgeField(const BadgeFieldStyle& style) override;
    void setStationCaption(bool, const QString&) override {}
    void arrange(const StationLayout& layout) override;
    void bringToFront() override {}
    void repaintNow() override { repaint(); }
    DeviceWarnings& deviceWarnings() override { return warnings_; }
    bool prepareOkSound() override;
    void playOkSound() override;
    void beep() override;
    void playErrorSound() override;
    void showStatus(StationStatus what, bool ok, const QString& text) override;
    void clearClipboardText() override;
    void closeStation() override { close(); }
    // StationTimerView
    void startTimer(StationTimer timer) override;
    void stopTimer(StationTimer timer) override;
    bool isTimerActive(StationTimer timer) const override;
    // StationLabelView
    QString printerPort(int selector) const override;
    void showPrinterState(int selector, bool ok, const QString& text) override;
    labels::LabelProgress& labelProgress() override { return *gauge_; }
    std::optional<QString> askReprintPort(const QStringList& ports) override;
    BlankLabelAnswer askBlankLabel(const BlankLabelRequest& request) override;
    void showSecondCopy(const QStringList& ports, bool showPorts) override;
    void showGrfUpload() override;
    // WeighingScreenParts
    bool askYesNo(const QString& text) override { return dialogs_.askYesNo(text); }
    void showClassified(const QList<weighing::WeighedCarcass>& rows) override;
    // SecondCopyCaller
    QString callerName() const override;
    QDate slaughterDate() const override;
    void SegundaVia(const QString& cracha, const QString& porta, station::Band banda) override;

  protected:
    bool previewKey(QWidget* target, QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildScreen();
    QTimer& timer(StationTimer timer) const;
    // Runs a station event; an error reaches the operator instead of the event loop.
    void guarded(const std::function<void()>& step);

    db::Database& db_;
    std::unique_ptr<WeighingStation> station_;
    StationControlMap controls_{*this};
    std::unique_ptr<StationListPanels> lists_;
    MessageBoxWarnings warnings_;
    mutable QTimer timers_[4];
    StationDialogs dialogs_{*this, db_};
    bool started_ = false;
    bool closed_ = false;
    QString okSound_;

    QLineEdit* edtCracha_ = nullptr;
    QWidget* pnlOcorrencias_ = nullptr;
    QTableWidget* gridClassificadas_ = nullptr;
    QTableWidget* gridOcorrencias_ = nullptr;
    QLabel* lblGerando_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    ReaderIndicator* indicador_ = nullptr;
    StatusStrip* status_ = nullptr;
    std::unique_ptr<LabelGauge> gauge_;
};
