/*
 * Turns an argument list into a filled HostOptions, or throws std::runtime_error with a text ready
 * for the operator. The simple options are copied first; then one source of connection text is
 * chosen, with --connection-text winning over --connection-file and that over --server. Each form
 * ends up as NAME=value text, so the caller need not know which was given. With --demo-db and no
 * connection form the text stays empty, and main fills it in once the demo database exists.
 */
#include "HostOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace {

// Decodes with the local 8-bit encoding, the counterpart of the toLocal8Bit main applies before
// DBSyncXE. An empty file gives an empty text, not an error.
QString readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler %1: %2").arg(path, f.errorString()).toStdString());
    return QString::fromLocal8Bit(f.readAll());
}

// True when the text has a PASSWORD line: the command line shows in ps and /proc to every
// local user, so a password there is refused, never used.
bool hasPasswordLine(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(breaks)) {
        // Only the name before the first "=" counts: " password = x" matches, "USER NAME=PASSWORD"
        // does not. Lines with no "=" (-1) or an empty name (0) are skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 &&
            line.left(eq).trimmed().compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

QString hostUsage() {
    return QStringLiteral(
        "classif-host [opções]\n"
        "  --lib ARQ              biblioteca do módulo (padrão: libclassificacao.so ao lado)\n"
        "  --connection-text T    texto de conexão do host (linhas NOME=valor; \\n separa), sem\n"
        "                         PASSWORD: a senha vem de ZELTA_PASSWORD\n"
        "  --connection-file ARQ  o mesmo texto, lido de um arquivo\n"
        "  --server S --user U [--company N]  em partes; a senha vem de ZELTA_PASSWORD\n"
        "  --set-empresa N        chama SetEmpresa(N) depois de conectar\n"
        "  --station final|pesagem|none   qual estação abrir (padrão: final)\n"
        "  --modal                abre a estação em modo modal\n"
        "  --demo-db PASTA        (re)cria o banco de demonstração e conecta nele\n"
        "  --demo-server URL      com --demo-db: cria o demo neste PostgreSQL\n"
        "  --owner-user U         dono do banco PostgreSQL do demo (senha em "
        "ZELTA_OWNER_PASSWORD)\n"
        "  --settings ARQ         arquivo de configuração da instalação (zelta.ini)\n"
        "  --script ARQ           repete eventos do operador sem tela e imprime as mensagens\n"
        "  --reader-port P        porta do leitor que recebe os pacotes do script (padrão: "
        "COM1)\n");
}

HostOptions parseHostOptions(const QStringList& arguments, const QString& programDir) {
    QCommandLineParser p;
    // These options have no default, so value() gives an empty string for one left out; code that
    // must tell absent from empty asks isSet() instead.
    const QStringList valued{QStringLiteral("lib"),
                             QStringLiteral("connection-text"),
                             QStringLiteral("connection-file"),
                             QStringLiteral("server"),
                             QStringLiteral("user"),
                             QStringLiteral("company"),
                             QStringLiteral("set-empresa"),
                             QStringLiteral("station"),
                             QStringLiteral("demo-db"),
                             QStringLiteral("demo-server"),
                             QStringLiteral("owner-user"),
                             QStringLiteral("settings"),
                             QStringLiteral("script"),
                             QStringLiteral("reader-port")};
    for (const QString& name : valued)
        p.addOption(QCommandLineOption(name, name, QStringLiteral("value")));
    p.addOption(QCommandLineOption(QStringLiteral("modal")));
    p.addOption(QCommandLineOption(QStringLiteral("help")));
    // parse() skips its first element as the program name, so one is put in front. It reports
    // failure by returning false, which lets the error reach main as an exception.
    if (!p.parse(QStringList{QStringLiteral("classif-host")} + arguments))
        throw std::runtime_error((p.errorText() + QLatin1Char('\n') + hostUsage()).toStdString());
    // Help leaves by the error path, before a connection is demanded: main prints it on standard
    // error and returns 2.
    if (p.isSet(QStringLiteral("help")))
        throw std::runtime_error(hostUsage().toStdString());

    HostOptions o;
    // The default is looked up beside the program, not in the current directory.
    o.libraryPath = p.isSet(QStringLiteral("lib"))
                        ? p.value(QStringLiteral("lib"))
                        : QDir(programDir).filePath(QStringLiteral("libclassificacao.so"));
    o.modal = p.isSet(QStringLiteral("modal"));
    o.station = p.value(QStringLiteral("station")).isEmpty() ? QStringLiteral("final")
                                                             : p.value(QStringLiteral("station"));
    // The match is case-sensitive. main opens the pesagem station for whatever is neither "none"
    // nor "final", so this check keeps a misspelt name from opening it.
    if (o.station != QLatin1String("final") && o.station != QLatin1String("pesagem") &&
        o.station != QLatin1String("none"))
        throw std::runtime_error("--station aceita final, pesagem ou none.");
    o.demoDir = p.value(QStringLiteral("demo-db"));
    o.demoServer = p.value(QStringLiteral("demo-server"));
    o.ownerUser = p.value(QStringLiteral("owner-user"));
    o.settingsFile = p.value(QStringLiteral("settings"));
    o.scriptFile = p.value(QStringLiteral("script"));
    // Without the option the member keeps its COM1 default; " com3 " becomes "COM3".
    if (p.isSet(QStringLiteral("reader-port")))
        o.readerPort = p.value(QStringLiteral("reader-port")).trimmed().toUpper();
    if (p.isSet(QStringLiteral("set-empresa"))) {
        bool ok = false;
        o.setEmpresa = p.value(QStringLiteral("set-empresa")).toDouble(&ok);
        if (!ok)
            throw std::runtime_error("--set-empresa espera um número.");
    }

    if (p.isSet(QStringLiteral("connection-text"))) {
        // A backslash followed by n, as typed in a shell, becomes a real line break. This must
        // precede the password check: in "A=1\nPASSWORD=x" the second line would otherwise hide
        // inside A's value.
        o.connectionText = p.value(QStringLiteral("connection-text"))
                               .replace(QLatin1String("\\n"), QLatin1String("\n"));
        if (hasPasswordLine(o.connectionText))
            throw std::runtime_error(
                "--connection-text não aceita a linha PASSWORD: a linha de comando é visível a "
                "todos os usuários do computador. Informe a senha em ZELTA_PASSWORD ou use "
                "--connection-file.");
        // A variable that is set but empty still adds an empty PASSWORD line; an unset one adds
        // none.
        if (qEnvironmentVariableIsSet("ZELTA_PASSWORD")) {
            // Without this break the password line would run on from the last value, as in "USER
            // NAME=UPASSWORD=...".
            if (!o.connectionText.endsWith(QLatin1Char('\n')))
                o.connectionText += QLatin1Char('\n');
            o.connectionText +=
                QStringLiteral("PASSWORD=%1\n").arg(qEnvironmentVariable("ZELTA_PASSWORD"));
        }
    } else if (p.isSet(QStringLiteral("connection-file"))) {
        // The file's text is used as it stands: it may hold a PASSWORD line, and ZELTA_PASSWORD is
        // not consulted.
        o.connectionText = readFile(p.value(QStringLiteral("connection-file")));
    } else if (p.isSet(QStringLiteral("server"))) {
        // The three values are substituted in one arg() call, so a "%1" inside a value is left
        // alone.
        o.connectionText =
            QStringLiteral("SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3\n")
                .arg(p.value(QStringLiteral("server")), p.value(QStringLiteral("user")),
                     qEnvironmentVariable("ZELTA_PASSWORD"));
        if (p.isSet(QStringLiteral("company")))
            o.connectionText +=
                QStringLiteral("DEFAULT COMPANY=%1\n").arg(p.value(QStringLiteral("company")));
    } else if (o.demoDir.isEmpty()) {
        throw std::runtime_error(
            ("Informe a conexão (--connection-text, --connection-file, --server) ou --demo-db.\n" +
             hostUsage())
                .toStdString());
    }
    return o;
}
