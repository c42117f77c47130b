#include "GrfPackageChoice.h"

#include <QSet>

#include "GrfPortFile.h"
#include "LabelError.h"
#include "db/Database.h"
#include "session/SharedRoutines.h"

namespace labels {

GrfPackageChoice::GrfPackageChoice(db::Database& db, QString portFile)
    : db_(db), portFile_(std::move(portFile)) {}

void GrfPackageChoice::open() {
    pacotes_ = grfPackages(db_);
    layouts_ = grfLayouts(db_);
    // A package is ticked when a layout needs it. Matching by membership, not by walking both
    // ordered lists side by side, so a link to a package that no longer exists does not stop
    // the packages after it from being ticked.
    const QList<qint64> needed = grfLayoutPackages(db_);
    const QSet<qint64> wanted(needed.begin(), needed.end());
    for (GrfPackage& p : pacotes_)
        p.selecionado = wanted.contains(p.id);
}

void GrfPackageChoice::marcar(int row, bool selecionado) {
    if (row >= 0 && row < pacotes_.size())
        pacotes_[row].selecionado = selecionado;
}

void GrfPackageChoice::selecionarTodos() {
    for (GrfPackage& p : pacotes_)
        p.selecionado = true;
}

void GrfPackageChoice::desmarcarTodos() {
    for (GrfPackage& p : pacotes_)
        p.selecionado = false;
}

void GrfPackageChoice::inverterSelecao() {
    for (GrfPackage& p : pacotes_)
        p.selecionado = !p.selecionado;
}

GrfPackageChoice::Arquivos GrfPackageChoice::arquivos() {
    Arquivos answer;
    ExcluiClausulaIn(db_, kChavePacotesGrf);
    std::optional<QString> porta;
    try {
        porta = GrfPortFile(portFile_).read();
    } catch (const LabelError& e) {
        answer.message = e.message();
        return answer;
    }
    if (!porta) {
        answer.message = portaNaoSelecionada();
        return answer;
    }
    for (const GrfPackage& p : pacotes_)
        if (p.selecionado)
            InsereClausulaIn(db_, kChavePacotesGrf, static_cast<double>(p.id));
    answer.arquivos = grfFilesOfChosenPackages(db_);
    if (answer.arquivos.isEmpty()) {
        answer.kind = Arquivos::Kind::Warning;
        answer.message = QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!");
        return answer;
    }
    answer.kind = Arquivos::Kind::Ready;
    answer.porta = *porta;
    return answer;
}

void GrfPackageChoice::sair() {
    ExcluiClausulaIn(db_, kChaveLayoutsGrf);
}

}  // namespace labels
