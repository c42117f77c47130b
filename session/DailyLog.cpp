#include "DailyLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "SessionError.h"

QString DailyLog::fileName(const QString& nome, const QDate& day) const {
    const QString stamp = day.toString(QStringLiteral("yyMMdd"));
    return QDir(folder_).filePath((nome.isEmpty() ? QStringLiteral("Notificacoes_") : nome) +
                                  stamp + QStringLiteral(".txt"));
}

void DailyLog::save(const QString& msg, const QString& nome, const QDateTime& now) const {
    if (!QDir().mkpath(folder_))
        return;  // a log that cannot have its folder must never stop the station
    QFile file(fileName(nome, now.date()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw SessionError(QStringLiteral("Não foi possível abrir o log %1: %2")
                               .arg(file.fileName(), file.errorString()));
    QString text;
    // Markers of a run's start and end stand alone; the end one leaves a blank line after it.
    if (msg.contains(QLatin1String("INICIO")))
        text = msg + QStringLiteral("\r\n");
    else if (msg.contains(QLatin1String("FIM")))
        text = msg + QStringLiteral("\r\n\r\n");
    else
        text = now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" - ") + msg +
               QStringLiteral("\r\n");
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size())
        throw SessionError(QStringLiteral("Não foi possível gravar o log %1: %2")
                               .arg(file.fileName(), file.errorString()));
}

QString defaultLogFolder() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("LogPDV"));
}
