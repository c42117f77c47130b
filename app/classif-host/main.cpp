// classif-host: stands in for the plant suite's host. It loads the plug-in by path, binds its
// five exports and calls them in the host's order: DBSyncXE, SetEmpresa, a station, LibExit.

#include <unistd.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>
#include <stdexcept>

#include "HostOptions.h"
#include "OperatorEcho.h"
#include "PluginApi.h"
#include "ScriptRunner.h"
#include "devices/PortNames.h"
#include "session/GlobalLibrary.h"
#include "session/SharedRoutines.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/pty/PseudoTerminal.h"

namespace {

QString programDir(const char* argv0) {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0)
        return QFileInfo(QString::fromLocal8Bit(buffer, static_cast<int>(n))).absolutePath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

void fail(const QString& message) {
    const QByteArray bytes = (QStringLiteral("Erro: ") + message + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

QString readScript(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o script %1: %2")
                                     .arg(path, f.errorString())
                                     .toStdString());
    return QString::fromUtf8(f.readAll());
}

// Off screen, Qt reports two things that are normal there and mean nothing to an operator.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
        message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    const QByteArray bytes = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    HostOptions options;
    try {
        options = parseHostOptions(arguments, programDir(argv[0]));
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
        return 2;
    }

    // Without a screen (and always for scripts) the windows are real but drawn off screen.
    if (!options.scriptFile.isEmpty() || (qEnvironmentVariableIsEmpty("DISPLAY") &&
                                          qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietOffscreenNotes);
    }
    if (!options.settingsFile.isEmpty())
        qputenv("ZELTA_INI", QFile::encodeName(QFileInfo(options.settingsFile).absoluteFilePath()));
    else if (!options.demoDir.isEmpty())
        qputenv(
            "ZELTA_INI",
            QFile::encodeName(QDir(options.demoDir).absoluteFilePath(QStringLiteral("zelta.ini"))));

    // A script gets a serial line of its own: a pseudo-terminal whose other end the station's
    // reader port opens, found through the port-name mapping. Even a script that sends no
    // badge packets: the machine's own port can be held by another host at the same time.
    std::unique_ptr<ScriptRunner> script;
    std::unique_ptr<devices::PseudoTerminal> readerLine;
    bool scriptFailed = false;
    try {
        if (!options.scriptFile.isEmpty()) {
            script = std::make_unique<ScriptRunner>(readScript(options.scriptFile), [&] {
                scriptFailed = script->failed();
                if (!options.modal)
                    QCoreApplication::quit();
            });
            readerLine = std::make_unique<devices::PseudoTerminal>();
            qputenv(portOverrideVariable(options.readerPort).toLocal8Bit(),
                    QFile::encodeName(readerLine->slavePath()));
            if (script->usesReader()) {
                script->setReaderLine([&](const QByteArray& bytes) {
                    return readerLine->writeSome(bytes) == bytes.size();
                });
            }
        }
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
        return 1;
    }

    // Loading the plug-in creates its application object, as it does under the suite's host.
    QLibrary library;
    PluginApi api;
    try {
        api = loadPlugin(library, options.libraryPath);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
        return 2;
    }

    int status = 0;
    try {
        if (!options.demoDir.isEmpty()) {
            DemoOptions demo;
            demo.folder = options.demoDir;
            demo.postgresServer = options.demoServer;
            demo.ownerUser = options.ownerUser;
            demo.traceServiceUrl = QLatin1String(kDemoTraceServiceUrl);
            const DemoResult created = createDemoDatabase(demo);
            echoLine(QStringLiteral("DEMO: %1").arg(created.summary));
            if (options.connectionText.isEmpty())
                options.connectionText = created.connectionText;
        }

        OperatorEcho echo;
        qApp->installEventFilter(&echo);

        const QByteArray text = options.connectionText.toLocal8Bit();
        api.DBSyncXE(nullptr, nullptr, text.constData());
        if (script) {
            // A badge label carries the slaughter day, which the station takes from the server's
            // clock: a script's {HOJE} is that day, not this computer's.
            TGlobal_Library clock(QStringLiteral("classif-host-"));
            clock.connectFromHostText(options.connectionText);
            script->setToday(DataHoraServidor(clock.DBXConnection).date());
        }
        if (options.setEmpresa)
            api.SetEmpresa(*options.setEmpresa);

        if (options.station != QLatin1String("none")) {
            auto open = options.station == QLatin1String("final")
                            ? api.Ex_F_ClassificacaoFinal
                            : api.Ex_F_ClassificacaoFinalPesagem;
            if (script)
                script->start();
            open(nullptr, options.modal ? 1 : 0);
            if (!options.modal)
                QApplication::exec();
            if (scriptFailed)
                status = 1;
        }
        qApp->removeEventFilter(&echo);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
        status = 1;
    }
    api.LibExit();
    return status;
}
