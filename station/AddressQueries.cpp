/*
 * Answers the questions that addressing carcasses in cold chambers raises: which addresses have
 * room, what a chamber or address holds, and how its destinations are graded. Each function works
 * on the connection it is given and returns plain values, with no state kept between calls. A save
 * calls lockChamberOf first, inside its transaction, and only then reads the counts of
 * addressPositions and otherProductStored. For destinations, chamberOfAddress yields the chamber
 * id that downgradedDestination takes, and destinationGrade turns the id found there into a
 * priority and names.
 */
#include "station/AddressQueries.h"

#include "db/Database.h"
#include "db/NamedRow.h"
#include "db/Query.h"
#include "session/SharedRoutines.h"
#include "station/ReferenceList.h"

namespace station {

namespace {

// The slaughter day as a half-open range, so a stored time of day never hides a record.
void bindDay(db::Query& q, const QDate& day) {
    // For the 10th, a record stamped 23:59 that day is in and one at midnight of the 11th is out.
    // The release subqueries negate the same pair to mean any other day, later days included.
    q.bind(QStringLiteral("dia"), day);
    q.bind(QStringLiteral("diaSeguinte"), day.addDays(1));
}

// A chamber is released when its release row at its latest other day says so, or when it has
// no row for any other day.
const char* const kReleased =
    "   AND (NOT EXISTS (SELECT 1 FROM ZELTA_PEC.HISTORICO_ABERTURA_CAMARA H\n"
    "                     WHERE H.ID_CAMARA = C.ID_CAMARA\n"
    "                       AND (H.DATA_ABATE < :dia OR H.DATA_ABATE >= :diaSeguinte))\n"
    "        OR EXISTS (SELECT 1 FROM ZELTA_PEC.HISTORICO_ABERTURA_CAMARA H\n"
    "                    WHERE H.ID_CAMARA = C.ID_CAMARA AND H.LIBERADA = 1\n"
    "                      AND H.DATA_ABATE = (SELECT MAX(H2.DATA_ABATE)\n"
    "                                  FROM ZELTA_PEC.HISTORICO_ABERTURA_CAMARA H2\n"
    "                                 WHERE H2.ID_CAMARA = C.ID_CAMARA\n"
    "                                   AND (H2.DATA_ABATE < :dia\n"
    "                                        OR H2.DATA_ABATE >= :diaSeguinte))))\n";

}  // namespace

// The release filter is spliced in between WHERE and ORDER BY, so it depends on the alias C for
// the chamber and on the two names bound by bindDay. The closing sort on the address id keeps the
// order stable when descriptions are equal.
void openAddressList(ReferenceList& list, db::Database& db, int empresa, const QDate& day) {
    db::Query q(db);
    // Each address of a chamber may hold as many carcasses of the day as the chamber's
    // capacity; an address at that count leaves the list.
    q.prepare(
        QStringLiteral("SELECT C.ID_CAMARA, E.ID_ENDERECO_ALMOXARIFADO, E.DESCRICAO,\n"
                       "       E.CODIGO_ALMOXARIFADO, C.SEQUENCIA_ARMAZENAGEM, C.CAPACIDADE,\n"
                       "       (SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE R\n"
                       "         WHERE R.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO\n"
                       "           AND R.DATA_ABATE >= :dia AND R.DATA_ABATE < :diaSeguinte)"
                       " AS ENDERECADO\n"
                       "  FROM ZELTA_MAT.ENDERECO_ALMOXARIFADO E\n"
                       "  JOIN ZELTA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA\n"
                       "  JOIN ZELTA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = "
                       "E.CODIGO_ALMOXARIFADO\n"
                       " WHERE E.ATIVO = 1 AND C.ATIVO = 1 AND A.CODIGO_EMPRESA = :empresa\n") +
        QString::fromLatin1(kReleased) +
        QStringLiteral(" ORDER BY C.SEQUENCIA_ARMAZENAGEM, E.DESCRICAO, "
                       "E.ID_ENDERECO_ALMOXARIFADO"));
    q.bind(QStringLiteral("empresa"), empresa);
    bindDay(q, day);
    q.exec();
    QList<QVariantMap> rows;
    while (q.next()) {
        const db::NamedRow r(q);
        // Full addresses are dropped here, after the fetch: at capacity 30 a count of 29 stays and
        // 30 goes. The count is that of this one address, not of the whole chamber.
        if (r.real("CAPACIDADE") <= r.real("ENDERECADO"))
            continue;
        QVariantMap row;
        // These names become the keys of the row, so a column added to the statement reaches the
        // list only when it is added here too.
        for (const char* c :
             {"ID_CAMARA", "ID_ENDERECO_ALMOXARIFADO", "DESCRICAO", "CODIGO_ALMOXARIFADO",
              "SEQUENCIA_ARMAZENAGEM", "CAPACIDADE", "ENDERECADO"})
            row.insert(QString::fromLatin1(c), r.get(c));
        rows.append(row);
    }
    list.setRows(rows);
    list.first();
}

ChamberTotals chamberTotals(db::Database& db, const QDate& day, const QVariant& endereco,
                            bool porBanda) {
    ChamberTotals t;
    if (db::wholeOrZero(endereco) == 0)
        return t;
    db::Query q(db);
    q.prepare(QStringLiteral(
        "SELECT C.NUMERO_CAMARA, C.DESCRICAO, C.CAPACIDADE,\n"
        "       (SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "          JOIN ZELTA_MAT.ENDERECO_ALMOXARIFADO E2\n"
        "            ON E2.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO\n"
        "         WHERE E2.ID_CAMARA = C.ID_CAMARA\n"
        "           AND R.DATA_ABATE >= :dia AND R.DATA_ABATE < :diaSeguinte) AS BANDAS_A,\n"
        "       (SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "          JOIN ZELTA_MAT.ENDERECO_ALMOXARIFADO E2\n"
        "            ON E2.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO_B\n"
        "         WHERE E2.ID_CAMARA = C.ID_CAMARA\n"
        "           AND R.DATA_ABATE >= :dia AND R.DATA_ABATE < :diaSeguinte) AS BANDAS_B\n"
        "  FROM ZELTA_MAT.ENDERECO_ALMOXARIFADO E\n"
        "  JOIN ZELTA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA\n"
        " WHERE E.ID_ENDERECO_ALMOXARIFADO = :endereco"));
    bindDay(q, day);
    q.bind(QStringLiteral("endereco"), endereco);
    q.exec();
    if (!q.next())
        return t;
    const db::NamedRow r(q);
    t.open = true;
    t.camara = r.text("NUMERO_CAMARA") + QStringLiteral(" - ") + r.text("DESCRICAO");
    t.capacidade = r.real("CAPACIDADE");
    // The counts cover all addresses of the chamber. Under per-half work, 31 A halves and 30 B
    // halves make 30.5 carcasses; otherwise only the 31 A links count, one per carcass. A capacity
    // of 40 then leaves 9.5 or 9, and restante turns negative when more is stored than the
    // capacity.
    t.enderecado = porBanda ? (r.real("BANDAS_A") + r.real("BANDAS_B")) / 2.0 : r.real("BANDAS_A");
    t.restante = t.capacidade - t.enderecado;
    return t;
}

// Setting a column to itself changes no data but takes the write lock. It must run inside the
// save's transaction, since outside one the lock would end with the statement, and before the
// counts are read, since a count read earlier could be outdated by the save it then waits for.
// Outside SQLite the lock is one chamber's row, so saves into different chambers do not wait for
// each other here.
void lockChamberOf(db::Database& db, const QVariant& endereco) {
    if (db.backend() == db::Backend::Sqlite) {
        // SQLite locks a schema's whole file at its first write, matching rows or not, so any
        // write to the slaughter schema, which the save writes anyway, makes the saves wait for
        // each other. Writing the chamber's row instead would bring a second file into the
        // transaction, and its commit would sync both files and a super-journal.
        db.exec(
            QStringLiteral("UPDATE ZELTA_PEC.HISTORICO_ABERTURA_CAMARA SET ID_CAMARA = ID_CAMARA\n"
                           " WHERE ID_CAMARA = (SELECT E.ID_CAMARA\n"
                           "                      FROM ZELTA_MAT.ENDERECO_ALMOXARIFADO E\n"
                           "                     WHERE E.ID_ENDERECO_ALMOXARIFADO = :endereco)"),
            {{QStringLiteral("endereco"), endereco}});
        return;
    }
    // The chamber's row lock, held until the save's transaction ends.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CAMARA SET ID_CAMARA = ID_CAMARA\n"
                           " WHERE ID_CAMARA = (SELECT E.ID_CAMARA\n"
                           "                      FROM ZELTA_MAT.ENDERECO_ALMOXARIFADO E\n"
                           "                     WHERE E.ID_ENDERECO_ALMOXARIFADO = :endereco)"),
            {{QStringLiteral("endereco"), endereco}});
}

// An address counts as blocked when its SITUACAO is 'B' and it has a history row of type 'B'; old
// block rows of an address since freed therefore do not matter. Rows come newest first and only
// the first is read. The reason is joined with LEFT JOIN so that a block without one keeps its
// row: the result is then empty text, which callers must not confuse with the empty optional.
std::optional<QString> blockReason(db::Database& db, const QVariant& endereco) {
    db::Query q(db);
    q.prepare(QStringLiteral(
        "SELECT M.DESCRICAO, H.TIPO, H.DATA, H.USUARIO, H.OBSERVACAO\n"
        "  FROM ZELTA_MAT.HISTORICO_BLOQUEIO_ENDERECO H\n"
        "  JOIN ZELTA_MAT.ENDERECO_ALMOXARIFADO E\n"
        "    ON E.ID_ENDERECO_ALMOXARIFADO = H.ID_ENDERECO_ALMOXARIFADO\n"
        "  LEFT JOIN ZELTA_MAT.MOTIVO_BLOQUEIO_ENDERECO M\n"
        "    ON M.ID_MOTIVO_BLOQUEIO_ENDERECO = H.ID_MOTIVO_BLOQUEIO_ENDERECO\n"
        " WHERE H.ID_ENDERECO_ALMOXARIFADO = :endereco AND H.TIPO = 'B' AND E.SITUACAO = 'B'\n"
        " ORDER BY H.DATA DESC"));
    q.bind(QStringLiteral("endereco"), endereco);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

std::optional<AddressPositions> addressPositions(db::Database& db, const QVariant& endereco,
                                                 int modoClassificacaoFinal, bool porBanda) {
    // Only the counts the company's mode uses are in the statement: with all of them, gated by
    // binds, PostgreSQL planned the labelled-pieces view again at every save (0.9 ms a plan,
    // twice a save) for counts that were then skipped.
    const bool continua = modoClassificacaoFinal != 0;
    // A record counts once even when both its halves lie in this address, because the two links
    // are joined by OR inside one COUNT. A null TIPO is taken as 'G' and a null LIBERADO_SAIDA as
    // 0, so such pieces still occupy a position.
    const QString enderecadas =
        continua
            ? QStringLiteral(
                  "(SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE R\n"
                  "         WHERE (R.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO\n"
                  "                OR R.ID_ENDERECO_ALMOXARIFADO_B = E.ID_ENDERECO_ALMOXARIFADO)\n"
                  "           AND EXISTS (SELECT 1 FROM %1 V\n"
                  "                        WHERE V.ID = R.ID_CARCACA_PESAGEM\n"
                  "                          AND COALESCE(V.TIPO, 'G') = 'G'\n"
                  "                          AND V.DATA_ABATE >= :desde\n"
                  "                          AND COALESCE(V.LIBERADO_SAIDA, 0) = 0))")
                  .arg(db.dialect().crossSchemaView(QStringLiteral("ZELTA.V_POSICAO_ETIQUETA")))
            : QStringLiteral("0");
    // In this mode a half occupies its position from being classified until its record gets a
    // weighing; once ID_CARCACA_PESAGEM is filled it drops out of the count.
    const QString bandasA = continua ? QStringLiteral("0")
                                     : QStringLiteral(
                                           "(SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE R\n"
                                           "         WHERE R.ID_ENDERECO_ALMOXARIFADO = "
                                           "E.ID_ENDERECO_ALMOXARIFADO\n"
                                           "           AND R.CLASSIFICADO = 1 AND "
                                           "R.ID_CARCACA_PESAGEM IS NULL)");
    // Half B has its own address link and its own classified mark, so it is counted apart. Without
    // per-half work the link of half A speaks for the whole carcass, and adding B would count it
    // twice.
    const QString bandasB = continua || !porBanda
                                ? QStringLiteral("0")
                                : QStringLiteral(
                                      "(SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE R\n"
                                      "         WHERE R.ID_ENDERECO_ALMOXARIFADO_B = "
                                      "E.ID_ENDERECO_ALMOXARIFADO\n"
                                      "           AND R.CLASSIFICADO_BANDA_B = 1 AND "
                                      "R.ID_CARCACA_PESAGEM IS NULL)");
    db::Query q(db);
    q.prepare(QStringLiteral("SELECT E.ID_CAMARA, E.DESCRICAO, E.BUSCA, E.ALOCADO, "
                             "E.TIPO_ENDERECO,\n"
                             "       E.CODIGO_ALMOXARIFADO, E.NUMERO_POSICOES, "
                             "E.MODO_ARMAZENAGEM,\n"
                             "       E.PERMITE_MISTURAR_PRODUTOS,\n"
                             "       %1 AS QUANTIDADE_ENDERECADA,\n"
                             "       %2 AS BANDAS_A,\n"
                             "       %3 AS BANDAS_B\n"
                             "  FROM ZELTA_MAT.ENDERECO_ALMOXARIFADO E\n"
                             " WHERE E.ID_ENDERECO_ALMOXARIFADO = :endereco AND E.ATIVO = 1")
                  .arg(enderecadas, bandasA, bandasB));
    q.bind(QStringLiteral("endereco"), endereco);
    // The server's day only matters to the count of labelled pieces (continuous classification).
    if (continua)
        q.bind(QStringLiteral("desde"), DataHoraServidor(db).date().addDays(-30));
    q.exec();
    if (!q.next())
        return std::nullopt;
    const db::NamedRow r(q);
    AddressPositions p;
    p.descricao = r.text("DESCRICAO");
    p.tipoEndereco = r.text("TIPO_ENDERECO");
    // positionsRefusal accepts nothing but "C", so without this default an address with no storage
    // mode would be refused.
    p.modoArmazenagem =
        r.get("MODO_ARMAZENAGEM").isNull() ? QStringLiteral("C") : r.text("MODO_ARMAZENAGEM");
    p.alocado = r.integer("ALOCADO");
    p.numeroPosicoes = r.real("NUMERO_POSICOES");
    p.quantidadeEnderecada = r.real("QUANTIDADE_ENDERECADA");
    // Under per-half work a carcass takes one position for its two halves: one half stored
    // alone does not fill a position yet.
    const double metades = r.real("BANDAS_A") + r.real("BANDAS_B");
    // The cast cuts the fraction off: 1 half gives 0 positions, 2 give 1 and 3 still give 1. A
    // collective address with two positions and 3 halves thus shows 1 occupied, and
    // positionsRefusal lets the fourth half in; with 4 it shows 2 and refuses.
    p.qtdeEnderecada = porBanda ? static_cast<double>(static_cast<qint64>(metades / 2)) : metades;
    return p;
}

// Keeps two cases apart: an unknown species gives an empty optional, while a known one without a
// product gives produto 0, which productRefusal turns into a message.
std::optional<SpeciesProduct> speciesProduct(db::Database& db, const QVariant& especie) {
    db::Query q(db);
    q.prepare(
        QStringLiteral("SELECT COALESCE(SEQUENCIAL_PRODUTO, 0) AS PRODUTO,\n"
                       "       ID_ESPECIE_GADO, DESCRICAO\n"
                       "  FROM ZELTA_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :especie"));
    q.bind(QStringLiteral("especie"), especie);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return SpeciesProduct{db::wholeOrZero(q.value(0)),
                          q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString()};
}

// UNION ALL keeps one row per piece, which COUNT needs; a plain UNION would fold pieces of one
// product together. The first branch takes records without a weighing and the other two take
// records with one, so nothing is counted in both. Under per-half work, a weighed record
// classified on both sides but lacking both weights counts 2. A null PERMITE_MISTURAR_PRODUTOS
// reads as mixing allowed, so rows come out only for an explicit 0.
std::optional<StoredProduct> otherProductStored(db::Database& db, const QVariant& endereco,
                                                qint64 produto, bool porBanda) {
    db::Query q(db);
    // What the address holds, per product: classified carcasses not weighed yet (by the
    // record's species) and, under per-half work, halves whose weighing still has no weight
    // for them (by the weighing's species and address).
    q.prepare(QStringLiteral(
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, COUNT(*) AS QTDE\n"
        "  FROM (SELECT G.SEQUENCIAL_PRODUTO\n"
        "          FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "          JOIN ZELTA_PEC.ESPECIE_GADO G ON G.ID_ESPECIE_GADO = R.ID_ESPECIE\n"
        "         WHERE R.ID_ENDERECO_ALMOXARIFADO = :endereco\n"
        "           AND R.CLASSIFICADO = 1 AND R.ID_CARCACA_PESAGEM IS NULL\n"
        "        UNION ALL\n"
        "        SELECT G.SEQUENCIAL_PRODUTO\n"
        "          FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "          JOIN ZELTA_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = "
        "R.ID_CARCACA_PESAGEM\n"
        "          JOIN ZELTA_PEC.ESPECIE_GADO G ON G.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
        "         WHERE :porBanda = 1 AND R.CLASSIFICADO = 1 AND COALESCE(CP.PESO1, 0) = 0\n"
        "           AND CP.ID_ENDERECO_ALMOXARIFADO = :endereco\n"
        "        UNION ALL\n"
        "        SELECT G.SEQUENCIAL_PRODUTO\n"
        "          FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "          JOIN ZELTA_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = "
        "R.ID_CARCACA_PESAGEM\n"
        "          JOIN ZELTA_PEC.ESPECIE_GADO G ON G.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
        "         WHERE :porBanda = 1 AND R.CLASSIFICADO_BANDA_B = 1 AND COALESCE(CP.PESO2, 0) = "
        "0\n"
        "           AND CP.ID_ENDERECO_ALMOXARIFADO = :endereco) S\n"
        "  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = S.SEQUENCIAL_PRODUTO\n"
        "  JOIN ZELTA_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = :endereco\n"
        " WHERE E.ATIVO = 1 AND COALESCE(E.PERMITE_MISTURAR_PRODUTOS, 1) = 0\n"
        "   AND P.SEQUENCIAL_PRODUTO <> :produto\n"
        " GROUP BY P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO\n"
        " ORDER BY P.SEQUENCIAL_PRODUTO"));
    q.bind(QStringLiteral("endereco"), endereco);
    q.bind(QStringLiteral("porBanda"), porBanda ? 1 : 0);
    q.bind(QStringLiteral("produto"), produto);
    q.exec();
    if (!q.next())
        return std::nullopt;
    // Only the product with the lowest SEQUENCIAL_PRODUTO is reported: with 4 pieces of product 12
    // and 9 of product 15, the caller learns of the 4. The struct starts with the count, which is
    // the last column selected.
    return StoredProduct{q.value(2).toDouble(), q.value(0).toString(), q.value(1).toString()};
}

// Say day is the 10th and the chamber has LIBERADA 1 on the 8th and 0 on the 9th: the 9th is the
// latest other day, so heldClosed is true whatever the 10th says. With no row for another day MAX
// is null and matches nothing, so the chamber is not held closed, in step with openAddressList.
AddressChamber chamberOfAddress(db::Database& db, const QVariant& endereco, const QDate& day) {
    db::Query q(db);
    q.prepare(QStringLiteral(
        "SELECT E.ID_CAMARA,\n"
        "       (SELECT COUNT(*) FROM ZELTA_PEC.HISTORICO_ABERTURA_CAMARA H\n"
        "         WHERE H.ID_CAMARA = E.ID_CAMARA AND H.LIBERADA = 0\n"
        "           AND H.DATA_ABATE = (SELECT MAX(H2.DATA_ABATE)\n"
        "                                 FROM ZELTA_PEC.HISTORICO_ABERTURA_CAMARA H2\n"
        "                                WHERE H2.ID_CAMARA = E.ID_CAMARA\n"
        "                                  AND (H2.DATA_ABATE < :dia\n"
        "                                       OR H2.DATA_ABATE >= :diaSeguinte))) AS FECHADA\n"
        "  FROM ZELTA_MAT.ENDERECO_ALMOXARIFADO E\n"
        " WHERE E.ID_ENDERECO_ALMOXARIFADO = :endereco"));
    q.bind(QStringLiteral("endereco"), endereco);
    bindDay(q, day);
    q.exec();
    AddressChamber c;
    if (q.next()) {
        c.idCamara = q.value(0);
        c.heldClosed = db::wholeOrZero(q.value(1)) > 0;
    }
    return c;
}

// The record's half being saved is skipped, but its other half still weighs in. Say the address
// holds record 5 with A at priority 2 and B at 1, and record 6 with A at 3: saving half B of 5
// skips the 1, so melhor has 2 while halves is 3. Destinations sharing that priority are settled
// by the lowest ID_DESTINO_ABATE, as only the first row is read.
AddressGrade addressGrade(db::Database& db, const QVariant& endereco, const QDate& day,
                          const QVariant& registro, Band banda) {
    db::Query q(db);
    q.prepare(QStringLiteral(
        "SELECT D.PRIORIDADE, D.DESCRICAO, D.SIGLA,\n"
        "       (SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "         WHERE R.DATA_ABATE >= :dia AND R.DATA_ABATE < :diaSeguinte\n"
        "           AND R.ID_ENDERECO_ALMOXARIFADO = :endereco\n"
        "           AND R.PROCEDENCIA_CLASSFINAL IS NOT NULL)\n"
        "     + (SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "         WHERE R.DATA_ABATE >= :dia AND R.DATA_ABATE < :diaSeguinte\n"
        "           AND R.ID_ENDERECO_ALMOXARIFADO_B = :endereco\n"
        "           AND R.PROCEDENCIA_CLASSFINAL_B IS NOT NULL) AS QTDE_REGISTRO_CAMARA\n"
        "  FROM ZELTA_PEC.DESTINO_ABATE D\n"
        " WHERE D.ATIVO = 1 AND D.TIPO_DESTINO = 'P'\n"
        "   AND D.PRIORIDADE = (SELECT MIN(D2.PRIORIDADE)\n"
        "                         FROM ZELTA_PEC.DESTINO_ABATE D2\n"
        "                         JOIN ZELTA_PEC.REGISTRO_ABATE R\n"
        "                           ON (R.ID_ENDERECO_ALMOXARIFADO = :endereco\n"
        "                               AND D2.ID_DESTINO_ABATE = R.PROCEDENCIA_CLASSFINAL\n"
        "                               AND NOT (R.ID_REGISTRO_ABATE = :registro\n"
        "                                        AND :bandaB = 0))\n"
        "                           OR (R.ID_ENDERECO_ALMOXARIFADO_B = :endereco\n"
        "                               AND D2.ID_DESTINO_ABATE = R.PROCEDENCIA_CLASSFINAL_B\n"
        "                               AND NOT (R.ID_REGISTRO_ABATE = :registro\n"
        "                                        AND :bandaB = 1))\n"
        "                        WHERE R.DATA_ABATE >= :dia AND R.DATA_ABATE < :diaSeguinte)\n"
        " ORDER BY D.ID_DESTINO_ABATE"));
    q.bind(QStringLiteral("endereco"), endereco);
    // This must be a real id: compared with null, the exclusion becomes unknown instead of false,
    // and every half on the side being saved would fall out of the minimum.
    q.bind(QStringLiteral("registro"), registro);
    q.bind(QStringLiteral("bandaB"), banda.isB() ? 1 : 0);
    bindDay(q, day);
    q.exec();
    AddressGrade g;
    // With no other graded half in the address the minimum is null and no row comes back. The
    // count travels on that row, so halves is then 0 as well, even if the saved half is already
    // stored there.
    if (!q.next())
        return g;
    const db::NamedRow r(q);
    g.melhor = {r.real("PRIORIDADE"), r.text("DESCRICAO"), r.text("SIGLA")};
    g.halves = r.integer("QTDE_REGISTRO_CAMARA");
    return g;
}

// Does not look at ATIVO, unlike addressGrade, so an inactive destination still gives its priority
// and names. An id that reads as 0 returns the empty grade without asking the database.
DestinationGrade destinationGrade(db::Database& db, const QVariant& idDestino) {
    DestinationGrade g;
    if (db::wholeOrZero(idDestino) == 0)
        return g;
    db::Query q(db);
    q.prepare(
        QStringLiteral("SELECT PRIORIDADE, DESCRICAO, SIGLA FROM ZELTA_PEC.DESTINO_ABATE\n"
                       " WHERE ID_DESTINO_ABATE = :destino"));
    q.bind(QStringLiteral("destino"), idDestino);
    q.exec();
    if (q.next())
        g = {db::realOrZero(q.value(0)), q.value(1).toString(), q.value(2).toString()};
    return g;
}

// A column name cannot be bound, so the half's column is spliced in, chosen from two constants.
// The inner join gives no row when that column is null, which leaves the grade empty with priority
// 0.
DestinationGrade ownDestination(db::Database& db, const QVariant& registro, Band banda) {
    db::Query q(db);
    q.prepare(QStringLiteral("SELECT D.PRIORIDADE, D.DESCRICAO, D.SIGLA\n"
                             "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
                             "  JOIN ZELTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = R.%1\n"
                             " WHERE R.ID_REGISTRO_ABATE = :registro")
                  .arg(banda.isB() ? QStringLiteral("PROCEDENCIA_CLASSFINAL_B")
                                   : QStringLiteral("PROCEDENCIA_CLASSFINAL")));
    q.bind(QStringLiteral("registro"), registro);
    q.exec();
    DestinationGrade g;
    if (q.next())
        g = {db::realOrZero(q.value(0)), q.value(1).toString(), q.value(2).toString()};
    return g;
}

DestinationGrade downgradedDestination(db::Database& db, const QVariant& idCamara, const QDate& day,
                                       Band banda) {
    // The function expects its arguments under these names; the day goes in as a date-time at
    // midnight. It answers with a destination id only, so destinationGrade fetches the rest and
    // also covers an answer of 0.
    const QVariant destino = db.callFunction(
        QStringLiteral("ZELTA_PEC.PKG_HISTORICO_ANOMALIA.PROCEDENCIA_REBAIXADA_CAMARA"),
        {{QStringLiteral("p_id_camara"), idCamara},
         {QStringLiteral("p_data_abate"), QDateTime(day, QTime(0, 0))},
         {QStringLiteral("p_banda"), banda.text()}});
    return destinationGrade(db, destino);
}

}  // namespace station
