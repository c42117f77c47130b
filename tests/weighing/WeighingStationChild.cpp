// A weighing station process for the two-station test: reads the badges of sequences FIRST to
// LAST (either way round) as its serial reader would, answers Yes to every sequence question
// (the other station's reads make most of them look out of order), and says on standard output
// which sequences it saved ("SALVO n") and every message it showed ("MENSAGEM: text"). Once
// started it says "PRONTO" and waits for the file GO to appear, so both stations read at the
// same moment. The connection text (with its password) comes on standard input, never on the
// command line; its labels go to the file LABELS.
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

#include "RecordingView.h"
#include "StationProcess.h"
#include "weighing/WeighingStation.h"
#include "weighing/WeighingView.h"

namespace {

struct YesToEveryQuestion final : WeighingScreenParts {
    bool askYesNo(const QString&) override { return true; }
    void showClassified(const QList<weighing::WeighedCarcass>&) override {}
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fputs("uso: weighing_station_child PRIMEIRA ULTIMA ETIQUETAS GO < conexao\n", stderr);
        return 2;
    }
    const int first = QString::fromLocal8Bit(argv[1]).toInt();
    const int last = QString::fromLocal8Bit(argv[2]).toInt();
    StationProcess process(argv[3]);
    RecordingView view;
    YesToEveryQuestion parts;
    WeighingStation station(process.db(), view, parts);
    station.create();
    station.startUp();
    size_t shown = 0;
    const auto sayMessages = [&] {
        for (; shown < view.messages.size(); ++shown)
            StationProcess::say(QStringLiteral("MENSAGEM: ") + view.messages[shown].text);
    };
    sayMessages();
    StationProcess::say(QStringLiteral("PRONTO"));
    const QString go = QString::fromLocal8Bit(argv[4]);
    while (!QFileInfo::exists(go))
        QThread::msleep(2);
    const int step = first <= last ? 1 : -1;
    for (int s = first; s != last + step; s += step) {
        const QString badge = QStringLiteral("%1").arg(s, 4, 10, QLatin1Char('0'));
        view.focusedControl = StationControl::BadgeField;
        station.serialPacket(badge);
        sayMessages();
        if (station.carcass().cracha == badge + QStringLiteral("/%1").arg(s))
            StationProcess::say(QStringLiteral("SALVO %1").arg(s));
    }
    station.close();
    return 0;
}
