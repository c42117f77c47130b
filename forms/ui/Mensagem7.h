#pragma once
// The message window: large operator messages, panel messages, yes/no confirmations and the
// printer-port prompt, always with the error sound. The caller sets one mode, shows it modally
// and reads vConfirmado (or the chosen port, or the pieces and halves of maintenance mode).

#include <QStringList>
#include <functional>

#include "SingleForm7.h"
#include "session/PrintPartsChoice.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TNumEdit;

class TF_Mensagem7 : public TCF_Single_Form7 {
    Q_OBJECT
  public:
    explicit TF_Mensagem7(QWidget* parent = nullptr);

    // Large message: lblMensagem at height 104 with font size 10, 12 or 18.
    void showLargeMessage(const QString& text, int fontSize);
    // Panel message: word-wrapped in the panel, panel caption emptied at size 12.
    void showPanelMessage(const QString& text);
    // Confirmation: the question with OK and "&Cancelar"; read vConfirmado.
    void askConfirmation(const QString& question);
    // Port prompt: the ports list with the prompt as the panel's caption.
    void askPort(const QString& prompt, bool aposPesagem);

    QString panelCaption() const;
    void setPanelCaption(const QString& caption);

    // Receives the chosen port on OK while the port list is shown (the station's "porta").
    std::function<void(const QString&)> onPortChosen;
    // The pieces and halves ticked in maintenance mode; the caller writes them once the
    // window is confirmed (InsereEscolhaPecas).
    PrintPartsChoice partsChoice() const;

    QLabel* lblMensagem = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* lblMensagem2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TNumEdit* edtSeq = nullptr;
    QFrame* pnlParametros = nullptr;
    QCheckBox* chkTraserio = nullptr;
    QCheckBox* chkDianteiro = nullptr;
    QCheckBox* chkPontaAgulha = nullptr;
    QCheckBox* chkBandaA = nullptr;
    QCheckBox* chkBandaB = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* btnCancelar = nullptr;

    bool p_manutencao = false;
    bool p_AposPesagem = false;
    bool vConfirmado = false;

    static const QStringList& portNames();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void SpeedButton1Click();
    void btnCancelarClick();

    QLabel* panelCaption_ = nullptr;
};
