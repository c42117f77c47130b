#pragma once
// Sending graphics files to a printer (TF_ImpressaoGRF7_Enviar's "&Enviar"): each ticked file's
// stored text goes to the port unchanged as its own job, and each one sent is logged in the
// plant database at once. A file that fails is told in the log and on its row and the next one
// goes on; only the final message tells whether any failed.

#include <QList>
#include <QString>

#include "GrfQueries.h"

namespace db {
class Database;
}

namespace labels {

class PrinterChannels;

// What the sending window shows while the files go.
class GrfUploadView {
  public:
    virtual ~GrfUploadView() = default;
    virtual void clearLog() = 0;
    virtual void log(const QString& line) = 0;
    // The row's tick or status changed.
    virtual void rowChanged(int row) = 0;
    // The error box of a port that cannot receive graphics.
    virtual void showError(const QString& text) = 0;
};

class GrfUpload final {
  public:
    // estacao: the workstation name written to the log.
    GrfUpload(db::Database& db, const PrinterChannels& impressoras, QList<GrfFile> arquivos,
              QString porta, QString estacao);

    const QList<GrfFile>& arquivos() const { return arquivos_; }
    const QString& porta() const { return porta_; }
    void marcar(int row, bool selecionado);

    struct Result {
        enum class Kind { Warning, Information };
        Kind kind = Kind::Information;
        QString message;
        int falhas = 0;
        int enviados = 0;
    };
    Result enviar(GrfUploadView& view);

  private:
    // Sends one file; throws with the operator's message.
    void sendOne(const QByteArray& contents);

    db::Database& db_;
    const PrinterChannels& impressoras_;
    QList<GrfFile> arquivos_;
    QString porta_;
    QString estacao_;
};

}  // namespace labels
