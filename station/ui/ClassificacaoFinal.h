#pragma once
// The final-classification station window: the operator's screen at the end of the slaughter
// line. It builds the controls, forwards keys, clicks, timer ticks and reader packets to the
// station's logic, and shows what the logic tells it to; the rules are all in
// FinalClassificationStation.

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "devices/ui/MessageBoxWarnings.h"
#include "forms/ui/SingleForm7.h"
#include "labels/LabelProgress.h"
#include "station/FinalClassificationStation.h"
#include "station/SecondCopyCaller.h"
#include "station/StationView.h"
#include "station/ui/StationControlMap.h"
#include "station/ui/StationDialogs.h"
#include "station/ui/StationListPanels.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class QToolButton;
class ReaderIndicator;
class TF_Mensagem7;

namespace db {
class Database;
}

class StatusStrip;

// The window is the station's frame, timers and label dialogs; its controls, lists and prompts
// are StationControlMap, StationListPanels and StationDialogs.
class TF_ClassificacaoFinal final : public TCF_Single_Form7,
                                    public StationLabelView,
                                    public StationTimerView,
                                    public StationFrame,
                                    public SecondCopyCaller {
    Q_OBJECT
  public:
    // db: the connection the station reads and writes, handed down by the plug-in.
    explicit TF_ClassificacaoFinal(db::Database& db, QWidget* parent = nullptr);
    ~TF_ClassificacaoFinal() override;

    FinalClassificationStation& station() { return *station_; }
    QWidget* widgetOf(StationControl control) const { return controls_.widget(control); }

    // StationFrame
    void styleBadgeField(const BadgeFieldStyle& style) override;
    void setStationCaption(bool dif, const QString& hint) override;
    void arrange(const StationLayout& layout) override;
    // StationTimerView
    void startTimer(StationTimer timer) override;
    void stopTimer(StationTimer timer) override;
    bool isTimerActive(StationTimer timer) const override;
    // The prompts the station asks through.
    StationDialogs& dialogs() { return dialogs_; }
    void bringToFront() override;
    void repaintNow() override;
    DeviceWarnings& deviceWarnings() override { return warnings_; }
    bool prepareOkSound() override;
    void playOkSound() override;
    void beep() override;
    void playErrorSound() override;
    void showStatus(StationStatus what, bool ok, const QString& text) override;
    void showPrinterState(int selector, bool ok, const QString& text) override;
    void clearClipboardText() override;
    void closeStation() override;
    QString printerPort(int selector) const override;
    labels::LabelProgress& labelProgress() override { return *gauge_; }
    std::optional<QString> askReprintPort(const QStringList& ports) override;
    BlankLabelAnswer askBlankLabel(const BlankLabelRequest& request) override;
    void showSecondCopy(const QStringList& ports, bool showPorts) override;
    void showGrfUpload() override;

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
    void buildRightSide();
    QTimer& timer(StationTimer timer) const;
    // Runs a station event; an error reaches the operator instead of the event loop.
    void guarded(const std::function<void()>& step);

    db::Database& db_;
    std::unique_ptr<FinalClassificationStation> station_;
    StationControlMap controls_{*this};
    std::unique_ptr<StationListPanels> lists_;
    MessageBoxWarnings warnings_;
    mutable QTimer timers_[4];
    StationDialogs dialogs_{*this, db_};
    bool started_ = false;
    bool closed_ = false;
    QString okSound_;

    QLineEdit* edtCracha_ = nullptr;
    QLabel* lblClassificacao_ = nullptr;
    QWidget* centre_ = nullptr;
    StatusStrip* status_ = nullptr;
    QWidget* pnlIdade_ = nullptr;
    QWidget* pnlListas_ = nullptr;
    QWidget* pnlDireita_ = nullptr;
    QGroupBox* grpRecentes_ = nullptr;
    QWidget* pnlOcorrencias_ = nullptr;
    QTableWidget* gridRecentes_ = nullptr;
    QTableWidget* gridOcorrencias_ = nullptr;
    QTableWidget* gridClassificado_ = nullptr;
    QTableWidget* gridAClassificar_ = nullptr;
    QLabel* lblGerando_ = nullptr;
    // The "Câmara:" box's chamber, capacity, addressed and remaining fields.
    std::array<QLabel*, 4> camara_{};
    QProgressBar* progresso_ = nullptr;
    QToolButton* btnMais_ = nullptr;
    QToolButton* btnMenos_ = nullptr;
    ReaderIndicator* indicador_ = nullptr;
    std::unique_ptr<LabelGauge> gauge_;
};
