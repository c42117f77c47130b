// A station process for the outbox test to kill: commits one save of a whole carcass through
// the outbox, says "gravado" on standard output once the commit is done, and keeps its sender
// running until it is killed. The connection text (with its password) comes on standard input,
// never on the command line; the arguments are the lot, the record and the workstation.
#include <QCoreApplication>
#include <QTextStream>
#include <QThread>
#include <cstdio>

#include "db/Database.h"
#include "session/GlobalLibrary.h"
#include "station/OutboxSender.h"
#include "station/OutboxTraceabilityReport.h"
#include "station/StationContext.h"
#include "station/TraceabilityQueries.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("uso: outbox_save_child LOTE REGISTRO ESTACAO < conexao\n", stderr);
        return 2;
    }
    QTextStream in(stdin);
    const QString connectionText = in.readAll();
    TGlobal_Library data(QStringLiteral("child-"));
    data.connectFromHostText(connectionText);
    db::Database& db = data.DBXConnection;

    StationContext ctx(db);
    ctx.empresa = 1;
    ctx.estacao = QString::fromLocal8Bit(argv[3]);
    station::TraceabilityIntegration integration;
    station::OutboxSender sender(db, ctx.estacao);
    sender.start();
    station::OutboxTraceabilityReport report(ctx, integration, sender);
    const station::SavedClassification saved{QString::fromLocal8Bit(argv[1]).toInt(),
                                             QString::fromLocal8Bit(argv[2]).toInt(),
                                             station::Band::Both, false};
    {
        db::Transaction t(db);
        report.inTransaction(db, saved);
        t.commit();
    }
    report.afterCommit(saved);
    std::fputs("gravado\n", stdout);
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}
