// trace-sim: the traceability service on 127.0.0.1, for the demo and for commissioning a
// station without the real service. Prints one line for each request it receives, with
// passwords and tokens masked.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <thread>

#include "tools/trace-sim/SimulatorConfig.h"
#include "tools/trace-sim/TestCertificates.h"
#include "tools/trace-sim/TraceServiceSimulator.h"

namespace {

// The only state shared between the signal handler and main, which polls it.
std::atomic<bool> stopRequested{false};

// Very little is allowed inside a signal handler; printing or stopping the server here could
// deadlock, so it sets the flag and leaves the rest to main.
void requestStop(int) {
    stopRequested = true;
}

}  // namespace

// Gathers the configuration from the defaults, then the file, then --tls-dir, and serves until
// SIGINT or SIGTERM. A failure on the way is printed to stderr and gives exit code 1; a requested
// stop gives 0.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulador do serviço de rastreabilidade em 127.0.0.1. Sem --config atende a "
        "autenticação dos dois serviços com os usuários de demonstração e nenhum outro "
        "recurso; veja tools/trace-sim/SimulatorConfig.h para o formato do arquivo."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Porta (0: uma livre, a padrão)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption configOption(QStringLiteral("config"),
                                          QStringLiteral("Arquivo JSON de configuração."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption tlsOption(
        QStringLiteral("tls-dir"),
        QStringLiteral("Atende https com uma CA própria criada em DIR (ca.pem é o arquivo para "
                       "[Rastreabilidade] CertificadoCA=)."),
        QStringLiteral("DIR"));
    parser.addOptions({portOption, configOption, tlsOption});
    // Ends the process by itself for --help and for an unknown option, so the code below sees only
    // a command line that parsed.
    parser.process(app);

    try {
        tracesim::SimulatorConfig config;
        if (parser.isSet(configOption)) {
            QFile file(parser.value(configOption));
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + file.fileName().toStdString());
            config = tracesim::parseSimulatorConfig(file.readAll().toStdString());
        }
        // Comes after the file is read, so the certificate made here replaces any "tls" the file
        // gave. The files are made anew on each start, and a client must then be given the new CA
        // file.
        if (parser.isSet(tlsOption)) {
            const QString dir = parser.value(tlsOption);
            if (!QDir().mkpath(dir))
                throw std::runtime_error("cannot create " + dir.toStdString());
            const tracesim::CertificateFiles files =
                tracesim::writeTestCertificates(QDir(dir).absolutePath().toStdString());
            config.tls = tracesim::TlsFiles{files.certFile, files.keyFile};
            std::cout << "CA: " << files.caFile << std::endl;
        }
        bool portOk = false;
        const int port = parser.value(portOption).toInt(&portOk);
        // toInt reports text that is no number; the range test catches numbers such as 70000. When
        // the option is absent its default text "0" takes the same path.
        if (!portOk || port < 0 || port > 65535)
            throw std::runtime_error("--port must be a number from 0 to 65535");

        // Declared before the simulator so that it is destroyed after it: server threads can use
        // this mutex in the observer until the simulator's destructor has joined them. It keeps
        // the lines of simultaneous requests from mixing.
        std::mutex output;
        const tracesim::TraceServiceSimulator simulator(
            config, port, [&output](const tracesim::ReceivedRequest& request) {
                const std::lock_guard lock(output);
                std::cout << tracesim::describeMasked(request) << std::endl;
            });
        {
            // The server already accepts requests here, so this line needs the lock as well.
            const std::lock_guard lock(output);
            std::cout << "trace-sim: " << simulator.baseUrl() << std::endl;
        }
        std::signal(SIGINT, requestStop);
        std::signal(SIGTERM, requestStop);
        // A signal is noticed within about a tenth of a second. Leaving the try block then
        // destroys the simulator, which stops the server and joins its thread.
        while (!stopRequested)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } catch (const std::exception& e) {
        std::cerr << "trace-sim: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
