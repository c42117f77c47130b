#include "SingleForm7.h"

#include <QAction>
#include <QToolButton>

TCF_Single_Form7::TCF_Single_Form7(QWidget* parent) : TCF_Global_Form7(parent) {
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a janela"));
    connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);

    Main_PopupMenu = new QMenu(this);
    Main_PopupMenu->setObjectName(QStringLiteral("Main_PopupMenu"));
    Localizar = Main_PopupMenu->addAction(QStringLiteral("Localizar"));
    Localizar->setObjectName(QStringLiteral("Localizar"));
    Localizar->setShortcut(QKeySequence(Qt::Key_F9));
    LimparFiltro = Main_PopupMenu->addAction(QStringLiteral("Limpar Filtro"));
    LimparFiltro->setObjectName(QStringLiteral("LimparFiltro"));
    LimparFiltro->setShortcut(QKeySequence(Qt::Key_F10));
    Main_PopupMenu->addSeparator();
    Sair1 = Main_PopupMenu->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(Sair1, &QAction::triggered, this, &QWidget::close);
    // The search items serve a search frame; none of this module's windows has one, so they
    // stay hidden and their F9/F10 keys stay free for the stations.
    for (QAction* searchItem : {Localizar, LimparFiltro}) {
        searchItem->setVisible(false);
        searchItem->setEnabled(false);
    }
    // The menu's shortcuts work without opening it.
    addAction(Sair1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Main_PopupMenu->popup(mapToGlobal(at)); });
}
