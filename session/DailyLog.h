#pragma once
// The daily text log: one file per name per day in a folder beside the host executable.

#include <QDateTime>
#include <QString>

class DailyLog final {
  public:
    explicit DailyLog(QString folder) : folder_(std::move(folder)) {}

    // Appends msg to Nome + "yymmdd.txt" ("Notificacoes_" + "yymmdd.txt" when Nome is empty).
    // A folder that cannot be created drops the entry silently; a file that cannot be opened
    // or written throws SessionError.
    void save(const QString& msg, const QString& nome,
              const QDateTime& now = QDateTime::currentDateTime()) const;

    QString fileName(const QString& nome, const QDate& day) const;

  private:
    QString folder_;
};

// The log folder "LogPDV" under the host executable's folder.
QString defaultLogFolder();
