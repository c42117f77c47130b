/*
 * Fills the station's drop-down lists from their tables. Each opener runs its query, then replaces
 * the caller's list with a new one that knows its key and text columns and loads the rows, leaving
 * the first row current. Lists without parameters share one helper; species and ages bind values,
 * so they go through the same steps themselves. The key and text names must be among the selected
 * columns, because the list looks values up by name.
 */
#include "ReferenceQueries.h"

#include "db/Database.h"
#include "db/Query.h"

namespace station {

namespace {

void openList(ReferenceList& list, db::Database& db, const QString& key, const QString& text,
              const QString& sql) {
    db::Query q(db);
    q.prepare(sql);
    q.exec();
    // The list is replaced only after the query has run, so an exception from it leaves the
    // caller's old rows in place.
    list = ReferenceList(key, text);
    list.load(q);
}

}  // namespace

// An active species qualifies through the company's flag or through an item of the lot's purchase
// order. With the flag at 1 all active species pass; otherwise an order with items for species 3
// and 5 offers just those two. EXISTS keeps a species to one row even when several items name it.
// A null lote matches no lot, which leaves only the flag. When confirm is 1, the sex narrows the
// result further.
void openSpecies(ReferenceList& list, db::Database& db, int empresa, const QVariant& lote,
                 int confirm, const QString& sexo) {
    // Species the purchase order did not negotiate are offered only when the company allows
    // slaughtering them.
    const QString sql =
        QStringLiteral(
            "SELECT /*PRG# 7415*/ E.ID_ESPECIE_GADO, E.DESCRICAO, E.SEXO, E.ID_GENERO\n"
            "  FROM ZELTA_PEC.ESPECIE_GADO E\n"
            " WHERE E.ATIVO = 1\n"
            "   AND (EXISTS (SELECT 1 FROM ZELTA_PEC.PARAMETROS P\n"
            "                 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "                   AND P.ABATE_GENERO_NAO_NEGOCIADO = 1)\n"
            "        OR EXISTS (SELECT 1 FROM ZELTA_PEC.LOTE_ABATE L\n"
            "                     JOIN ZELTA_PEC.ITEM_ORDEM_COMPRA_GADO I\n"
            "                       ON I.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
            "                    WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
            "                      AND I.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO))\n") +
        (confirm == 1 ? QStringLiteral("   AND E.SEXO = :SEXO\n") : QString()) +
        QStringLiteral(" ORDER BY E.DESCRICAO");
    db::Query q(db);
    q.prepare(sql);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.bind(QStringLiteral("ID_LOTE_ABATE"), lote);
    // The :SEXO placeholder is in the statement only when confirm is 1, so this test must stay the
    // same as the one that builds the text.
    if (confirm == 1)
        q.bind(QStringLiteral("SEXO"), sexo);
    q.exec();
    list = ReferenceList(QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("DESCRICAO"));
    list.load(q);
}

void openDestinations(ReferenceList& list, db::Database& db) {
    openList(list, db, QStringLiteral("ID_TIPIFICACAO_GADO"), QStringLiteral("DESCRICAO"),
             QStringLiteral("SELECT /*PRG# 7415*/ ID_TIPIFICACAO_GADO, DESCRICAO, DESCONTO, SIGLA\n"
                            "  FROM ZELTA_PEC.TIPIFICACAO_GADO\n"
                            " WHERE ATIVO = 1\n"
                            " ORDER BY DESCRICAO"));
}

void openQualities(ReferenceList& list, db::Database& db) {
    // There is no ATIVO condition here, unlike for destinations and typifications, so every
    // quality in the table is offered.
    openList(
        list, db, QStringLiteral("ID_QUALIDADE_CARCACA"), QStringLiteral("DESCRICAO"),
        QStringLiteral("SELECT /*PRG# 7415*/ ID_QUALIDADE_CARCACA, DESCRICAO, ID_CLASSIFICACAO\n"
                       "  FROM ZELTA_PEC.QUALIDADE_CARCACA\n"
                       " ORDER BY DESCRICAO"));
}

void openTypifications(ReferenceList& list, db::Database& db) {
    openList(list, db, QStringLiteral("ID_TIPIFICACAO_CARCACA"), QStringLiteral("DESCRICAO"),
             QStringLiteral("SELECT /*PRG# 7415*/ ID_TIPIFICACAO_CARCACA, DESCRICAO\n"
                            "  FROM ZELTA_PEC.TIPIFICACAO_CARCACA\n"
                            " WHERE ATIVO = 1\n"
                            " ORDER BY DESCRICAO"));
}

void openAges(ReferenceList& list, db::Database& db, const QVariant& especie) {
    // A gender without any linked band allows every band.
    db::Query q(db);
    // A gender linked to bands 1 and 2 gets just those through the first condition. Without links
    // the second condition holds for every band, so all are listed; a null or unknown species
    // finds no links either and has the same result. Sorting by starting month puts the youngest
    // band first, and the id settles ties.
    q.prepare(QStringLiteral(
        "SELECT /*PRG# 7415*/ I.ID_IDADE, I.DESCRICAO, I.MESES_INICIO, I.MESES_FIM\n"
        "  FROM ZELTA_PEC.IDADE I\n"
        " WHERE EXISTS (SELECT 1 FROM ZELTA_PEC.ESPECIE_GADO E\n"
        "                 JOIN ZELTA_PEC.GENERO_IDADE GI ON GI.ID_GENERO = E.ID_GENERO\n"
        "                WHERE E.ID_ESPECIE_GADO = :ID_ESPECIE AND GI.ID_IDADE = I.ID_IDADE)\n"
        "    OR NOT EXISTS (SELECT 1 FROM ZELTA_PEC.ESPECIE_GADO E\n"
        "                     JOIN ZELTA_PEC.GENERO_IDADE GI ON GI.ID_GENERO = E.ID_GENERO\n"
        "                    WHERE E.ID_ESPECIE_GADO = :ID_ESPECIE)\n"
        " ORDER BY I.MESES_INICIO, I.ID_IDADE"));
    // The placeholder occurs twice in the statement and is bound once, by name.
    q.bind(QStringLiteral("ID_ESPECIE"), especie);
    q.exec();
    list = ReferenceList(QStringLiteral("ID_IDADE"), QStringLiteral("DESCRICAO"));
    list.load(q);
}

void openOccurrences(ReferenceList& list, db::Database& db) {
    // CODIGO is the text column here, so text() returns the occurrence's code instead of a
    // description.
    openList(list, db, QStringLiteral("ID_OCORRENCIA_QUALIDADE"), QStringLiteral("CODIGO"),
             QStringLiteral("SELECT /*PRG# 7415*/ ID_OCORRENCIA_QUALIDADE, CODIGO\n"
                            "  FROM ZELTA_PEC.OCORRENCIA_QUALIDADE\n"
                            " ORDER BY CODIGO"));
}

}  // namespace station
