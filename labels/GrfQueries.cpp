#include "GrfQueries.h"

#include "db/Database.h"
#include "db/Query.h"

namespace labels {

namespace {

QString inList(int chave) {
    return QStringLiteral("(SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = %1)").arg(chave);
}

}  // namespace

QList<GrfPackage> grfPackages(db::Database& db) {
    db::Query q(db);
    q.exec(
        QStringLiteral("SELECT ID_PACOTE_GRF, DESCRICAO FROM ZELTA_PCP.PACOTE_GRF "
                       "ORDER BY ID_PACOTE_GRF"));
    QList<GrfPackage> rows;
    while (q.next())
        rows.append({false, q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

QList<GrfLayout> grfLayouts(db::Database& db) {
    db::Query q(db);
    q.exec(QStringLiteral("SELECT ID_LAYOUT_EXP, DESCRICAO FROM ZELTA_VEN.LAYOUT_EXP "
                          "WHERE ID_LAYOUT_EXP IN %1 ORDER BY ID_LAYOUT_EXP")
               .arg(inList(kChaveLayoutsGrf)));
    QList<GrfLayout> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

QList<qint64> grfLayoutPackages(db::Database& db) {
    db::Query q(db);
    q.exec(QStringLiteral("SELECT ID_PACOTE_GRF FROM ZELTA_VEN.LAYOUT_EXP_GRF "
                          "WHERE ID_LAYOUT_EXP IN %1 ORDER BY ID_PACOTE_GRF")
               .arg(inList(kChaveLayoutsGrf)));
    QList<qint64> ids;
    while (q.next())
        ids.append(q.value(0).toLongLong());
    return ids;
}

QList<qint64> grfPackagesOfLayout(db::Database& db, qint64 layout) {
    db::Query q(db);
    q.prepare(
        QStringLiteral("SELECT G.ID_PACOTE_GRF FROM ZELTA_VEN.LAYOUT_EXP_GRF G "
                       "JOIN ZELTA_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = G.ID_PACOTE_GRF "
                       "WHERE G.ID_LAYOUT_EXP = :ID_LAYOUT_EXP ORDER BY G.ID_PACOTE_GRF"));
    q.bind(QStringLiteral("ID_LAYOUT_EXP"), layout);
    q.exec();
    QList<qint64> ids;
    while (q.next())
        ids.append(q.value(0).toLongLong());
    return ids;
}

QList<GrfFile> grfFilesOfChosenPackages(db::Database& db) {
    db::Query q(db);
    q.exec(QStringLiteral("SELECT A.ID_ARQUIVOS_GRF, A.NOME_ARQUIVO, P.DESCRICAO "
                          "FROM ZELTA_PCP.ARQUIVOS_GRF A "
                          "JOIN ZELTA_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = A.ID_PACOTE_GRF "
                          "WHERE A.ID_PACOTE_GRF IN %1 "
                          "ORDER BY A.ID_PACOTE_GRF, A.ID_ARQUIVOS_GRF")
               .arg(inList(kChavePacotesGrf)));
    QList<GrfFile> rows;
    while (q.next()) {
        GrfFile f;
        f.id = q.value(0).toLongLong();
        f.nome = q.value(1).toString();
        f.descricaoPacote = q.value(2).toString();
        rows.append(f);
    }
    return rows;
}

QByteArray grfFileContents(db::Database& db, qint64 id) {
    db::Query q(db);
    q.prepare(
        QStringLiteral("SELECT ARQUIVO FROM ZELTA_PCP.ARQUIVOS_GRF "
                       "WHERE ID_ARQUIVOS_GRF = :ID"));
    q.bind(QStringLiteral("ID"), id);
    q.exec();
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

void registerGrfUpload(db::Database& db, const GrfUploadRecord& r) {
    const db::SqlDialect& d = db.dialect();
    db::Transaction t(db);
    db::Query q(db);
    q.prepare(QStringLiteral("INSERT INTO ZELTA_PCP.ARQUIVOS_GRF_IMPRESSAO "
                             "(ID_ARQUIVOS_GRF_IMPRESSAO, ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, "
                             "NOME_ARQUIVO, DATA_IMPRESSAO, USUARIO_IMPRESSAO, ESTACAO_TRABALHO, "
                             "PORTA_IMPRESSAO) VALUES (%1, :ID, :PACOTE, :NOME, %2, TRIM(%3), "
                             ":ESTACAO, :PORTA)")
                  .arg(d.nextValue(QStringLiteral("ZELTA_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO")),
                       d.currentDateTime(), d.currentUser()));
    q.bind(QStringLiteral("ID"), r.idArquivo);
    q.bind(QStringLiteral("PACOTE"), r.descricaoPacote);
    q.bind(QStringLiteral("NOME"), r.nomeArquivo);
    q.bind(QStringLiteral("ESTACAO"), r.estacao);
    q.bind(QStringLiteral("PORTA"), r.porta);
    q.exec();
    t.commit();
}

}  // namespace labels
