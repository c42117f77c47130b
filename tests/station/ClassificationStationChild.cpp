// A classification station process for the test of several stations on one lot: reads half A
// then half B of the carcasses with sequences FIRST, FIRST + STEP, ... up to LAST as its serial
// reader would, and says on standard output every message it showed ("MENSAGEM: text") and the
// halves it stored ("SALVO sequence half"). Once started it says "PRONTO" and waits for the
// file GO to appear, so every station reads at the same moment. The connection text (with its
// password) comes on standard input, never on the command line; the workstation's name is its
// ClientName, as on a plant's machines, and its labels go to the file LABELS.
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>
#include <cstdio>

#include "RecordingView.h"
#include "devices/PortNames.h"
#include "session/GlobalLibrary.h"
#include "station/FinalClassificationStation.h"
#include "tools/pty/PseudoTerminal.h"

namespace {

void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 7) {
        std::fputs(
            "uso: classification_station_child PRIMEIRA ULTIMA PASSO DDMMAAAA ETIQUETAS GO "
            "< conexao\n",
            stderr);
        return 2;
    }
    const int first = QString::fromLocal8Bit(argv[1]).toInt();
    const int last = QString::fromLocal8Bit(argv[2]).toInt();
    const int step = QString::fromLocal8Bit(argv[3]).toInt();
    const QString day = QString::fromLocal8Bit(argv[4]);
    if (step <= 0)
        return 2;
    QTextStream in(stdin);
    const QString connectionText = in.readAll();
    TGlobal_Library data(QStringLiteral("child-"));
    data.connectFromHostText(connectionText);

    // A reader line and a label file of this process's own.
    devices::PseudoTerminal reader;
    qputenv(portOverrideVariable(QStringLiteral("COM1")).toLocal8Bit(),
            reader.slavePath().toLocal8Bit());
    qputenv("ZELTA_IMPRESSORA_LPT1", argv[5]);

    RecordingView view;
    FinalClassificationStation station(data.DBXConnection, view);
    station.create();
    station.startUp();
    std::size_t shown = 0;
    const auto sayMessages = [&] {
        for (; shown < view.messages.size(); ++shown)
            say(QStringLiteral("MENSAGEM: ") + view.messages[shown].text);
    };
    sayMessages();
    say(QStringLiteral("PRONTO"));
    const QString go = QString::fromLocal8Bit(argv[6]);
    while (!QFileInfo::exists(go))
        QThread::msleep(2);
    for (int s = first; s <= last; s += step)
        for (const char* half : {"A", "B"}) {
            const std::size_t before = view.messages.size();
            view.focusedControl = StationControl::BadgeField;
            station.serialPacket(QStringLiteral("%1").arg(s, 4, 10, QLatin1Char('0')) + day +
                                 QLatin1String(half));
            sayMessages();
            if (view.messages.size() == before)
                say(QStringLiteral("SALVO %1 %2").arg(s).arg(QLatin1String(half)));
        }
    station.close();
    return 0;
}
