#pragma once
// The graphics upload's statements: packages and their files, the layouts whose packages are
// wanted (CLAUSULA_IN key 99), the packages chosen for sending (key 1), a file's contents, and
// the upload log. Database errors travel to the caller as db::DbError.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace db {
class Database;
}

namespace labels {

// CLAUSULA_IN keys: the caller's layouts, and the packages ticked for sending.
inline constexpr int kChaveLayoutsGrf = 99;
inline constexpr int kChavePacotesGrf = 1;

struct GrfPackage {
    bool selecionado = false;
    qint64 id = 0;
    QString descricao;
};

struct GrfLayout {
    qint64 id = 0;
    QString descricao;
};

struct GrfFile {
    bool selecionado = true;
    qint64 id = 0;
    QString nome;
    QString descricaoPacote;
    QString status;
};

// Every package, by number, none ticked.
QList<GrfPackage> grfPackages(db::Database& db);
// The layouts listed under key 99.
QList<GrfLayout> grfLayouts(db::Database& db);
// The packages those layouts need, by number.
QList<qint64> grfLayoutPackages(db::Database& db);
// The packages one layout needs, by number (the station's list at start-up).
QList<qint64> grfPackagesOfLayout(db::Database& db, qint64 layout);
// The files of the packages listed under key 1, package by package, all ticked.
QList<GrfFile> grfFilesOfChosenPackages(db::Database& db);
// ARQUIVO of one file; empty when the row is gone or the column empty.
QByteArray grfFileContents(db::Database& db, qint64 id);

struct GrfUploadRecord {
    qint64 idArquivo = 0;
    QString descricaoPacote;
    QString nomeArquivo;
    QString estacao;
    QString porta;
};
// One row of the upload log, stamped with the server's time and the connected user, committed
// on its own.
void registerGrfUpload(db::Database& db, const GrfUploadRecord& record);

}  // namespace labels
