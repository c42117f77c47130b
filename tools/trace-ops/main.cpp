// trace-ops: one of the traceability client's further operations, run against the API the plant
// database configures (ZELTA_MAT.INTEGRACAO_API "ECOTRACE" and its INTEGRACAO_RECURSO rows),
// with every attempt in the integration log as when a station runs it.
//
//   trace-ops --connection-file plant.txt --operation CancelaPeso --rows pesos.json
//
// The connection file is the host's connection text (SERVER NAME, USER NAME, PASSWORD,
// DEFAULT COMPANY); a password is never taken from the command line, which others can read.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "db/AppError.h"
#include "session/GlobalLibrary.h"
#include "trace/EcoTrace.h"
#include "trace/FurtherOperation.h"

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível ler %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// The company of the connection text's DEFAULT COMPANY line, 0 without one.
int companyOf(const QString& connectionText) {
    for (const QString& line : connectionText.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.startsWith(QLatin1String("DEFAULT COMPANY="), Qt::CaseInsensitive))
            return l.mid(16).trimmed().toInt();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Runs a further traceability operation: %1.")
            .arg(trace::furtherOperationNames().join(QStringLiteral(", "))));
    p.addHelpOption();
    const QCommandLineOption connection(QStringLiteral("connection-file"),
                                        QStringLiteral("The host's connection text."),
                                        QStringLiteral("file"));
    const QCommandLineOption operation(QStringLiteral("operation"),
                                       QStringLiteral("The operation's name."),
                                       QStringLiteral("name"));
    const QCommandLineOption rows(QStringLiteral("rows"),
                                  QStringLiteral("The rows sent: a JSON array of objects."),
                                  QStringLiteral("file"));
    const QCommandLineOption notes(QStringLiteral("notes"),
                                   QStringLiteral("EscalaAbate: the producer invoices."),
                                   QStringLiteral("file"));
    const QCommandLineOption row(QStringLiteral("row"),
                                 QStringLiteral("The row sent, from 0 (CorrelacionamentoAbate, "
                                                "AtualizaPeso)."),
                                 QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption identifier(QStringLiteral("identificador"),
                                        QStringLiteral("What the log entries name."),
                                        QStringLiteral("text"));
    const QCommandLineOption company(QStringLiteral("empresa"),
                                     QStringLiteral("The company (else DEFAULT COMPANY)."),
                                     QStringLiteral("n"));
    p.addOptions({connection, operation, rows, notes, row, identifier, company});
    p.process(app);
    if (!p.isSet(connection) || !p.isSet(operation)) {
        err << "Informe --connection-file e --operation (" << p.helpText() << ")\n";
        return 2;
    }
    try {
        const QString text = QString::fromUtf8(readFile(p.value(connection)));
        trace::FurtherOperation op;
        op.name = p.value(operation);
        if (p.isSet(rows))
            op.rows = trace::rowsFromJson(readFile(p.value(rows)));
        if (p.isSet(notes))
            op.notes = trace::rowsFromJson(readFile(p.value(notes)));
        bool ok = false;
        op.row = p.value(row).toULongLong(&ok);
        if (!ok)
            throw AppError(QStringLiteral("--row espera um número a partir de 0."));
        // Refused before the connection: nothing to send for a name the client does not know.
        trace::requireFurtherOperation(op.name);

        TGlobal_Library data(QStringLiteral("trace-ops-"));
        data.connectFromHostText(text);
        trace::TFMXEcoTrace eco;
        eco.setCodigoEmpresaAutenticacao(p.isSet(company) ? p.value(company).toInt()
                                                          : companyOf(text));
        eco.setSQLConexao(&data.DBXConnection);
        eco.setIdentificador(p.isSet(identifier) ? p.value(identifier) : op.name);
        const bool delivered = trace::runFurtherOperation(eco, op);
        out << (delivered ? "Enviado" : "Não enviado")
            << ": cada tentativa está no log de integração (ZELTA_MAT.INTEGRACAO_LOG).\n";
        if (delivered && !eco.MSGRetorno().isEmpty())
            out << "Resposta: " << eco.MSGRetorno() << '\n';
        return delivered ? 0 : 1;
    } catch (const AppError& e) {
        err << e.message() << '\n';
        return 2;
    } catch (const std::exception& e) {
        // The connection text or the session refused: told as it came.
        err << QString::fromUtf8(e.what()) << '\n';
        return 2;
    }
}
