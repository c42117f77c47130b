#pragma once
// The station's reader lamp: lit while the reader port is open; its hint says which.

#include <QWidget>

class ReaderPort;

class ReaderIndicator final : public QWidget {
    Q_OBJECT
  public:
    explicit ReaderIndicator(QWidget* parent = nullptr);

    // Follows the port from now on, starting from its present state.
    void follow(ReaderPort* port);
    void setLit(bool lit);
    bool isLit() const { return lit_; }

    QSize sizeHint() const override { return {18, 18}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool lit_ = false;
};
