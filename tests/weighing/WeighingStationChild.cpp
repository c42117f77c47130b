// A weighing station process for the two-station test: reads the badges of sequences FIRST to
// LAST (either way round) as its serial reader would, answers Yes to every sequence question
// (the other station's reads make most of them look out of order), and says on standard output
// which sequences it saved ("SALVO n") and every message it showed ("MENSAGEM: text"). Once
// started it says "PRONTO" and waits for the file GO to appear, so both stations read at the
// same moment. The connection text (with its password) comes on standard input, never on the
// command line; its labels go to the file LABELS.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>
#include <cstdio>

#include "RecordingView.h"
#include "devices/PortNames.h"
#include "session/GlobalLibrary.h"
#include "tools/pty/PseudoTerminal.h"
#include "weighing/WeighingStation.h"
#include "weighing/WeighingView.h"

namespace {

struct YesToEveryQuestion final : WeighingScreenParts {
    bool askYesNo(const QString&) override { return true; }
    void showClassified(const QList<weighing::WeighedCarcass>&) override {}
};

void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fputs("uso: weighing_station_child PRIMEIRA ULTIMA ETIQUETAS GO < conexao\n", stderr);
        return 2;
    }
    const int first = QString::fromLocal8Bit(argv[1]).toInt();
    const int last = QString::fromLocal8Bit(argv[2]).toInt();
    QTextStream in(stdin);
    const QString connectionText = in.readAll();
    TGlobal_Library data(QStringLiteral("child-"));
    data.connectFromHostText(connectionText);

    // A reader line and a label file of this process's own: the parent's are another station's.
    devices::PseudoTerminal reader;
    qputenv(portOverrideVariable(QStringLiteral("COM1")).toLocal8Bit(),
            reader.slavePath().toLocal8Bit());
    qputenv("ZELTA_IMPRESSORA_LPT1", argv[3]);

    RecordingView view;
    YesToEveryQuestion parts;
    WeighingStation station(data.DBXConnection, view, parts);
    station.create();
    station.startUp();
    size_t shown = 0;
    const auto sayMessages = [&] {
        for (; shown < view.messages.size(); ++shown)
            say(QStringLiteral("MENSAGEM: ") + view.messages[shown].text);
    };
    sayMessages();
    say(QStringLiteral("PRONTO"));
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
            say(QStringLiteral("SALVO %1").arg(s));
    }
    station.close();
    return 0;
}
