/*
 * Keeps a workstation's pending sends as rows of one table and converts between those rows and
 * OutboxEntry. A save inserts rows with zero failed rounds; the sender reads them back in id
 * order, then deletes each by id or stamps it with a new round count and due time. Inserting,
 * reading and counting are scoped by workstation, while deleting and updating go by id alone.
 * Nothing here begins or commits a transaction, so that stays with the caller.
 */
#include "station/OutboxQueries.h"

#include "db/Database.h"
#include "db/Query.h"

namespace station {

namespace {

const QString kTable = QStringLiteral("ZELTA_PEC.CLASSIF_FINAL_ENVIO_PENDENTE");

// These codes are what TIPO stores, and outboxEntries compares against the same "P", so the two
// places must change together.
QString kindCode(OutboxEntry::Kind kind) {
    return kind == OutboxEntry::Kind::RescueWeight ? QStringLiteral("P") : QStringLiteral("C");
}

}  // namespace

void insertOutboxEntry(db::Database& db, const QString& estacao, const OutboxEntry& entry) {
    db::Query q(db);
    // The table name and the dialect's current-time expression are SQL text and cannot be bound,
    // so arg() puts them in; the entry's own values are bound. The entry's id, rounds and nextTry
    // are not written.
    q.prepare(QStringLiteral("INSERT INTO %1 (DATA_CRIACAO, ESTACAO, CODIGO_EMPRESA, "
                             "ID_REGISTRO_ABATE, ID_LOTE_ABATE, BANDA, TIPO, TERMINAL_DIF, "
                             "TENTATIVAS) VALUES (%2, :estacao, :empresa, :registro, :lote, "
                             ":banda, :tipo, :dif, 0)")
                  .arg(kTable, db.dialect().currentDateTime()));
    q.bind(QStringLiteral("estacao"), estacao);
    q.bind(QStringLiteral("empresa"), entry.empresa);
    q.bind(QStringLiteral("registro"), entry.registro);
    q.bind(QStringLiteral("lote"), entry.lote);
    q.bind(QStringLiteral("banda"), entry.banda);
    q.bind(QStringLiteral("tipo"), kindCode(entry.kind));
    q.bind(QStringLiteral("dif"), entry.terminalDif ? 1 : 0);
    q.exec();
}

std::vector<OutboxEntry> outboxEntries(db::Database& db, const QString& estacao, int limit) {
    db::Query q(db);
    q.prepare(QStringLiteral("SELECT ID_ENVIO_PENDENTE, CODIGO_EMPRESA, ID_REGISTRO_ABATE, "
                             "ID_LOTE_ABATE, BANDA, TIPO, TERMINAL_DIF, TENTATIVAS, "
                             "PROXIMA_TENTATIVA FROM %1 WHERE ESTACAO = :estacao "
                             "ORDER BY ID_ENVIO_PENDENTE")
                  .arg(kTable));
    q.bind(QStringLiteral("estacao"), estacao);
    q.exec();
    // The limit is read off the cursor: a row limit is written differently on each backend, and
    // a workstation's entries are few but after a long outage.
    std::vector<OutboxEntry> entries;
    // The size is tested before next(), so a full batch fetches no further row and a limit of 0
    // gives an empty list. With 620 rows and a limit of 500, the 500 lowest ids come back.
    while (int(entries.size()) < limit && q.next()) {
        OutboxEntry e;
        e.id = q.value(0).toLongLong();
        e.empresa = q.value(1).toInt();
        e.registro = q.value(2);
        e.lote = q.value(3);
        e.banda = q.value(4).toInt();
        // Trimming lets a blank-padded column still match; a value other than P, null included, is
        // read as a classification.
        e.kind = q.value(5).toString().trimmed() == QLatin1String("P")
                     ? OutboxEntry::Kind::RescueWeight
                     : OutboxEntry::Kind::Classification;
        e.terminalDif = q.value(6).toInt() == 1;
        e.rounds = q.value(7).toInt();
        // A null column gives an invalid QDateTime, which marks the entry as due at once.
        e.nextTry = q.value(8).toDateTime();
        entries.push_back(std::move(e));
    }
    return entries;
}

int outboxCount(db::Database& db, const QString& estacao) {
    return db::scalar(
               db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ESTACAO = :estacao").arg(kTable),
               {{QStringLiteral("estacao"), estacao}})
        .toInt();
}

void deleteOutboxEntry(db::Database& db, qlonglong id) {
    db.exec(QStringLiteral("DELETE FROM %1 WHERE ID_ENVIO_PENDENTE = :id").arg(kTable),
            {{QStringLiteral("id"), id}});
}

// The count is stored as given, not added to the old one, so the caller passes the total including
// the round that just failed.
void recordFailedRound(db::Database& db, qlonglong id, int rounds, const QDateTime& nextTry) {
    db.exec(QStringLiteral("UPDATE %1 SET TENTATIVAS = :rodadas, PROXIMA_TENTATIVA = :proxima "
                           "WHERE ID_ENVIO_PENDENTE = :id")
                .arg(kTable),
            {{QStringLiteral("rodadas"), rounds},
             {QStringLiteral("proxima"), nextTry},
             {QStringLiteral("id"), id}});
}

bool recordClassified(db::Database& db, const QVariant& registro) {
    return db::scalar(db,
                      QStringLiteral("SELECT CLASSIFICADO FROM ZELTA_PEC.REGISTRO_ABATE "
                                     "WHERE ID_REGISTRO_ABATE = :registro"),
                      {{QStringLiteral("registro"), registro}})
               .toInt() == 1;
}

}  // namespace station
