#pragma once
// What the graphics package window (TF_ImpressaoGRF7) decides: every package with those of the
// caller's layouts (CLAUSULA_IN key 99) ticked, the selection buttons, and "&Arquivos": the
// port from "PORT.INI" and the files of the ticked packages. Ticks live in memory only.

#include <QList>
#include <QString>

#include "GrfQueries.h"

namespace db {
class Database;
}

namespace labels {

class GrfPackageChoice final {
  public:
    // portFile: the "PORT.INI" the port dialog writes.
    GrfPackageChoice(db::Database& db, QString portFile);

    // Opens the package and layout lists and ticks the layouts' packages.
    void open();

    const QList<GrfPackage>& pacotes() const { return pacotes_; }
    const QList<GrfLayout>& layouts() const { return layouts_; }
    // "&Arquivos" answers only when there is a package.
    bool podeEnviar() const { return !pacotes_.isEmpty(); }

    void marcar(int row, bool selecionado);
    void selecionarTodos();
    void desmarcarTodos();
    void inverterSelecao();

    // What "&Arquivos" leads to.
    struct Arquivos {
        enum class Kind { Error, Warning, Ready };
        Kind kind = Kind::Error;
        QString message;  // Error and Warning
        QString porta;    // Ready
        QList<GrfFile> arquivos;
    };
    // Lists the ticked packages under key 1 (cleared first) and reads the port and their files.
    Arquivos arquivos();
    // Leaving the window: the caller's layouts are cleared from key 99.
    void sair();

  private:
    db::Database& db_;
    QString portFile_;
    QList<GrfPackage> pacotes_;
    QList<GrfLayout> layouts_;
};

}  // namespace labels
