#pragma once
// What a station process of the tests and benchmarks sets up before its station: the session
// connected from the connection text on standard input (with its password, never on the command
// line), a reader line and a label file of its own (the parent's are another station's), and
// lines said on standard output at once, for the parent to read as they come.
#include <QString>
#include <QTextStream>
#include <cstdio>

#include "devices/PortNames.h"
#include "session/GlobalLibrary.h"
#include "tools/pty/PseudoTerminal.h"

class StationProcess final {
  public:
    explicit StationProcess(const char* labels) : data_(QStringLiteral("child-")) {
        QTextStream in(stdin);
        data_.connectFromHostText(in.readAll());
        qputenv(portOverrideVariable(QStringLiteral("COM1")).toLocal8Bit(),
                reader_.slavePath().toLocal8Bit());
        qputenv("ZELTA_IMPRESSORA_LPT1", labels);
    }

    db::Database& db() { return data_.DBXConnection; }

    static void say(const QString& line) {
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
        std::fflush(stdout);
    }

  private:
    TGlobal_Library data_;
    devices::PseudoTerminal reader_;
};
