#pragma once
// Base of every dialog and of both stations: "&Sair" first on the tool bar, and the pop-up
// menu with its search items (hidden: no window of this module has a search frame) and "&Sair".

#include <QMenu>

#include "GlobalForm7.h"

class QAction;

class TCF_Single_Form7 : public TCF_Global_Form7 {
    Q_OBJECT
  public:
    explicit TCF_Single_Form7(QWidget* parent = nullptr);

    QToolButton* B_Sair = nullptr;
    QMenu* Main_PopupMenu = nullptr;
    QAction* Localizar = nullptr;
    QAction* LimparFiltro = nullptr;
    QAction* Sair1 = nullptr;
};
