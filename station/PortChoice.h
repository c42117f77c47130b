#pragma once
// "Imprimir": every configured printer, or one port from the list. What the ports panel shows
// follows this choice; an empty port() means every printer.

#include <QString>
#include <QStringList>

class PortChoice final {
  public:
    // Replaces the choices and goes back to every printer.
    void setPorts(const QStringList& ports);
    // Every printer: no single port stays chosen.
    void chooseAll();
    // One port: the first of the list until another is selected.
    void chooseOne();
    // The port at index (-1 for none) while one port is chosen; ignored otherwise.
    void select(int index);

    bool all() const { return all_; }
    int index() const { return index_; }
    const QStringList& ports() const { return ports_; }
    // The chosen port; empty means every configured printer.
    QString port() const;

  private:
    QStringList ports_;
    bool all_ = true;
    int index_ = -1;
};
