#include "RotinasPorta.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPort>

#include "PortNames.h"
#include "PortSettingsStore.h"
#include "ReaderPort.h"

namespace {

QString withSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString folderOrDefault(const QString& pasta) {
    return pasta.trimmed().isEmpty() ? PastaConfiguracao() : withSeparator(pasta);
}

}  // namespace

QString PastaConfiguracao() {
    const QString temp = QDir::tempPath();
    QString folder;
    if (temp.isEmpty() || !QFileInfo(temp).isDir()) {
#ifdef Q_OS_WIN
        folder = QStringLiteral("C:/TEMP/ZELTA/");
#else
        folder = QStringLiteral("/tmp/ZELTA/");
#endif
    } else {
        folder = withSeparator(temp) + QStringLiteral("QUINTARA/");
    }
    // A folder that cannot be created shows up when the settings are stored, where errors are
    // ignored anyway.
    QDir().mkpath(folder);
    return folder;
}

bool PortaExiste(const QString& porta) {
    const QString device = devicePathForPort(porta);
    if (device.isEmpty())
        return false;
    // QSerialPort opens exclusively (a lock file and TIOCEXCL here, no sharing on Windows).
    QSerialPort probe;
    probe.setPortName(device);
    if (!probe.open(QIODevice::ReadWrite))
        return false;
    probe.close();
    return true;
}

void GravaConfiguracaoPorta(const ReaderPort* porta, const QString& pasta, const QString& arquivo) {
    if (!porta)
        return;
    const QString folder = folderOrDefault(pasta);
    savePortSettings(porta->settings(), folder + arquivo);
}

void FechaPorta(ReaderPort* porta, const QString& pasta) {
    if (!porta || !porta->isOpen())
        return;
    GravaConfiguracaoPorta(porta, pasta, QLatin1String(kArquivoConfiguracaoPorta));
    porta->purge();
    porta->close();
}

bool AbrePortaLeitor(ReaderPort* porta, const TParametrizacaoPeriferico& parametro,
                     DeviceWarnings& avisos, const QString& pasta) {
    const QString folder = folderOrDefault(pasta);
    FechaPorta(porta, folder);
    if (!porta) {
        avisos.warn(avisoDispositivoDesconhecido());
        return false;
    }

    QString nome = parametro.PortaComunicacaoLeitor;
    if (!parametro.Parametrizado) {
        porta->setSettings(
            loadPortSettings(folder + QLatin1String(kArquivoConfiguracaoPorta), porta->settings()));
        nome = porta->settings().name;
    }
    if (!PortaExiste(nome)) {
        avisos.warn(avisoPortaIndisponivel(nome));
        return false;
    }
    if (parametro.Parametrizado) {
        PortSettings settings = porta->settings();
        aplicaColunasLeitor(settings, parametro);
        porta->setSettings(settings);
    }

    // Readers send ASCII framing; Latin-1 keeps a control character typed into the row (STX)
    // as that very byte.
    porta->assembler().setStartString(parametro.StringInicioLeitor.toLatin1());
    porta->assembler().setEndString(parametro.StringFimLeitor.toLatin1());
    // The port could vanish between the check and here; the operator already has the reader
    // indicator off, and the station goes on with typed badges.
    return porta->open();
}
