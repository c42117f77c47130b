// printer-sim: a network label printer on 127.0.0.1 for the demo, manual runs and
// commissioning. Prints each job it receives (and writes it to a folder when asked) and reads
// commands, one a line, on its standard input to change its state:
//   ready                      no fault, answers status requests, takes jobs
//   paper-out | ribbon-out | head-open | paused   those faults (several on one line combine)
//   no-status                  takes "~HS" and never answers, as printers without it
//   status                     answers status requests again
//   stall                      new connections are accepted and never read
//   jobs                       how many jobs arrived so far

#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "PrinterSimulator.h"

namespace {

using printersim::Fault;
using printersim::Faults;
using printersim::PrinterSimulator;

// Applies one command line; false, with the reason in error, when it is not one.
bool apply(PrinterSimulator& sim, const QString& line, QString& error) {
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return true;
    const QString& first = words.front();
    if (words.size() == 1 && first == QLatin1String("ready")) {
        sim.setFaults({});
        sim.setAnswersStatus(true);
        sim.setStalled(false);
        return true;
    }
    if (words.size() == 1 && first == QLatin1String("no-status")) {
        sim.setAnswersStatus(false);
        return true;
    }
    if (words.size() == 1 && first == QLatin1String("status")) {
        sim.setAnswersStatus(true);
        return true;
    }
    if (words.size() == 1 && first == QLatin1String("stall")) {
        sim.setStalled(true);
        return true;
    }
    Faults faults;
    for (const QString& w : words) {
        const auto f = printersim::faultNamed(w);
        if (!f) {
            error = QStringLiteral("unknown command or fault: ") + w;
            return false;
        }
        faults.insert(*f);
    }
    sim.setFaults(faults);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A network label printer on 127.0.0.1: records jobs, answers ~HS and takes commands "
        "(ready, paper-out, ribbon-out, head-open, paused, no-status, status, stall, jobs) on "
        "its standard input."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (default 9100)."),
                                        QStringLiteral("port"), QStringLiteral("9100"));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"),
                                        QStringLiteral("Folder to write each job into."),
                                        QStringLiteral("folder"));
    const QCommandLineOption stateOption(QStringLiteral("state"),
                                         QStringLiteral("Command to start in (default ready)."),
                                         QStringLiteral("command"), QStringLiteral("ready"));
    parser.addOptions({portOption, jobsOption, stateOption});
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        std::cerr << "printer-sim: bad port\n";
        return 2;
    }
    const QString folder = parser.value(jobsOption);
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
        std::cerr << "printer-sim: cannot create " << folder.toStdString() << "\n";
        return 2;
    }

    std::unique_ptr<PrinterSimulator> sim;
    try {
        sim = std::make_unique<PrinterSimulator>(static_cast<quint16>(port));
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    QString error;
    if (!apply(*sim, parser.value(stateOption), error)) {
        std::cerr << "printer-sim: " << error.toStdString() << "\n";
        return 2;
    }
    std::cout << "printer-sim listening on " << sim->address().toStdString() << std::endl;

    // New jobs are reported as they arrive.
    std::size_t shown = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const std::vector<QByteArray> jobs = sim->received();
        for (; shown < jobs.size(); ++shown) {
            QString where;
            if (!folder.isEmpty()) {
                where = QDir(folder).filePath(
                    QStringLiteral("job-%1.prn").arg(shown + 1, 4, 10, QLatin1Char('0')));
                QFile out(where);
                if (!out.open(QIODevice::WriteOnly) || out.write(jobs[shown]) != jobs[shown].size())
                    std::cerr << "printer-sim: cannot write " << where.toStdString() << "\n";
            }
            std::cout << "job " << shown + 1 << ": " << jobs[shown].size() << " bytes"
                      << (where.isEmpty() ? std::string() : " -> " + where.toStdString())
                      << std::endl;
        }
    });
    poll.start(200);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
        if (n <= 0) {
            input.setEnabled(false);  // input closed: keep serving, take no more commands
            return;
        }
        const QString text = QString::fromLocal8Bit(buffer, n);
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.trimmed() == QLatin1String("jobs")) {
                std::cout << sim->received().size() << " jobs" << std::endl;
                continue;
            }
            if (!apply(*sim, line, error))
                std::cout << error.toStdString() << std::endl;
            else
                std::cout << "now: " << line.simplified().toStdString() << std::endl;
        }
    });
    return app.exec();
}
