#include "GrfPortFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "LabelError.h"
#include "devices/RotinasPorta.h"

namespace labels {

namespace {

const QString kFileName = QStringLiteral("PORT.INI");
const QString kPrefix = QStringLiteral("[PORTA]");
// A port line is short; anything much longer is not a port file.
constexpr qint64 kMaxSize = 4096;

LabelError notAPortFile(const QString& path) {
    return LabelError(QStringLiteral("O arquivo de porta %1 não indica uma porta de impressão; "
                                     "escolha a porta em \"Porta\".")
                          .arg(QDir::toNativeSeparators(path)));
}

bool isText(const QString& line) {
    for (const QChar c : line)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            return false;
    return true;
}

}  // namespace

QString portaNaoSelecionada() {
    return QStringLiteral("A porta de impressão não foi selecionada!");
}

QString GrfPortFile::defaultPath() {
    const QString here = QDir::currentPath();
    if (QFileInfo(here).isWritable())
        return QDir(here).filePath(kFileName);
    const QString folder = PastaConfiguracao() + QStringLiteral("ImpressaoGRF/");
    // A folder that cannot be made shows when the port is written, with its message.
    QDir().mkpath(folder);
    return folder + kFileName;
}

std::optional<QString> GrfPortFile::read() const {
    QFile file(path_);
    if (!file.exists())
        return std::nullopt;
    if (file.size() > kMaxSize || !file.open(QIODevice::ReadOnly))
        throw notAPortFile(path_);
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.contains(QChar(0)))
        throw notAPortFile(path_);
    // The tool writes one line without a break; a file edited by hand may have one.
    const QString line = text.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('\r'), 0, 0);
    if (!isText(line) || !line.startsWith(kPrefix, Qt::CaseInsensitive))
        throw notAPortFile(path_);
    const QString port = line.mid(kPrefix.size()).trimmed();
    if (port.isEmpty())
        throw notAPortFile(path_);
    return port;
}

QString GrfPortFile::choose(const QString& port) const {
    const QString name = port.trimmed();
    if (name.isEmpty())
        return portaNaoSelecionada();
    QFile::remove(path_);
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write((kPrefix + QLatin1Char(' ') + name).toUtf8()) < 0 || !file.commit())
        throw LabelError(QStringLiteral("Não foi possível gravar a porta de impressão em %1: %2")
                             .arg(QDir::toNativeSeparators(path_), file.errorString()));
    return {};
}

}  // namespace labels
