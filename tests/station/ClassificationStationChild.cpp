// A classification station process for the tests and the benchmark of several stations on one
// server: reads half A then half B of each carcass whose sequence it is given, as its serial
// reader would, one half every PACE milliseconds at most (0: as fast as it can), and says on
// standard output every message it showed ("MENSAGEM: text") and the halves it stored with
// what each read took ("SALVO sequence half milliseconds"). Once started it says "PRONTO" and
// waits for the file GO to appear, so every station reads at the same moment. The connection
// text (with its password) comes on standard input, never on the command line; the
// workstation's name is its ClientName, as on a plant's machines, and its labels go to the
// file LABELS.
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

#include "RecordingView.h"
#include "StationProcess.h"
#include "station/FinalClassificationStation.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 6) {
        std::fputs(
            "uso: classification_station_child DDMMAAAA ETIQUETAS GO PASSO_MS SEQUENCIA... "
            "< conexao\n",
            stderr);
        return 2;
    }
    const QString day = QString::fromLocal8Bit(argv[1]);
    const int pace = QString::fromLocal8Bit(argv[4]).toInt();
    QList<int> sequences;
    for (int i = 5; i < argc; ++i)
        sequences << QString::fromLocal8Bit(argv[i]).toInt();
    StationProcess process(argv[2]);
    RecordingView view;
    FinalClassificationStation station(process.db(), view);
    station.create();
    station.startUp();
    std::size_t shown = 0;
    const auto sayMessages = [&] {
        for (; shown < view.messages.size(); ++shown)
            StationProcess::say(QStringLiteral("MENSAGEM: ") + view.messages[shown].text);
    };
    sayMessages();
    StationProcess::say(QStringLiteral("PRONTO"));
    const QString go = QString::fromLocal8Bit(argv[3]);
    while (!QFileInfo::exists(go))
        QThread::msleep(2);
    QElapsedTimer clock;
    clock.start();
    qint64 due = 0;
    for (const int s : sequences)
        for (const char* half : {"A", "B"}) {
            // The line's pace: the next half arrives on time, or at once when the last one
            // took longer; the station's own events run meanwhile, as on the line.
            while (clock.elapsed() < due) {
                QCoreApplication::processEvents();
                QThread::msleep(1);
            }
            due = clock.elapsed() + pace;
            const std::size_t before = view.messages.size();
            view.focusedControl = StationControl::BadgeField;
            QElapsedTimer took;
            took.start();
            station.serialPacket(QStringLiteral("%1").arg(s, 4, 10, QLatin1Char('0')) + day +
                                 QLatin1String(half));
            const qint64 us = took.nsecsElapsed() / 1000;
            sayMessages();
            if (view.messages.size() == before)
                StationProcess::say(QStringLiteral("SALVO %1 %2 %3")
                                        .arg(s)
                                        .arg(QLatin1String(half))
                                        .arg(static_cast<double>(us) / 1000.0, 0, 'f', 2));
        }
    station.close();
    return 0;
}
