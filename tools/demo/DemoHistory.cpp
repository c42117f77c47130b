// Past days of slaughter, built by the database itself: a day's lots are written from here,
// and their animals and weighings by one INSERT ... SELECT each over a counter of the day's
// carcasses. A million records take one statement instead of a million round trips.
//
// The animals' attributes are a fixed function of the record key (a multiplicative hash), so
// every run builds the same history on either backend.
#include <QDateTime>
#include <QVariant>

#include "DemoPlantParts.h"
#include "DemoRows.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace demo {

namespace {

// 0..65535 from the record key ID and a salt; the high half of a 32-bit Knuth product, so
// neighbouring keys spread over the range.
QString hash(int salt) {
    return QStringLiteral("(((ID + %1) * 2654435761 % 4294967296) / 65536)").arg(salt);
}

// Weight of each half in tenths of a kilogram, from ID and MALE (1 or 0): integers, so the
// weight class boundaries compare exactly on both backends.
QString halfATenths() {
    return QStringLiteral("(CASE WHEN MALE = 1 THEN 1200 ELSE 950 END + %1 % 500)").arg(hash(7));
}
QString halfBTenths() {
    return QStringLiteral("(%1 + %2 % 61 - 30)").arg(halfATenths(), hash(11));
}

// The class number within the species (1..kWeightClasses) for a total in tenths of a kg.
QString weightClassWithin(const QString& totalTenths) {
    return QStringLiteral(
               "(CASE WHEN %1 <= 2000 THEN 1 WHEN %1 <= 2600 THEN 2 WHEN %1 <= 3200 THEN 3 "
               "ELSE 4 END)")
        .arg(totalTenths);
}

// A time of the day: the database adds seconds to a day at midnight in its own way.
QString plusSeconds(db::Backend backend, const QString& day, const QString& seconds) {
    if (backend == db::Backend::Sqlite)
        return QStringLiteral("DATETIME(%1, '+' || (%2) || ' seconds')").arg(day, seconds);
    return QStringLiteral("(%1 + (%2) * INTERVAL '1 second')").arg(day, seconds);
}

void fillLots(db::Database& owner, const QDate& today, int days, int carcassesPerDay) {
    const int firstLotSize = (carcassesPerDay + 1) / 2;
    RowBatch lots(owner, QStringLiteral("ZELTA_PEC.LOTE_ABATE"),
                  {QStringLiteral("ID_LOTE_ABATE"), QStringLiteral("ID_ORDEM_COMPRA_GADO"),
                   QStringLiteral("NUMERO_LOTE"), QStringLiteral("SEQUENCIA"),
                   QStringLiteral("ID_DESTINO_ABATE"), QStringLiteral("DATA_ABATE")});
    // Oldest day first, so every index grows at its end.
    for (int d = 0; d < days; ++d) {
        const QDateTime day = today.addDays(d - days).startOfDay();
        lots.add({2 * d + 1, 2 * d + 1, 1001 + 2 * d, 1, kDestinationEurope, day});
        lots.add({2 * d + 2, 2 * d + 2, 1002 + 2 * d, 2, kDestinationHome, day});
    }
    lots.flush();

    const int lastLot = 2 * days;
    db::Query orders(owner);
    orders.prepare(QStringLiteral(
        "INSERT INTO ZELTA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, "
        "ID_LINHA_PRODUCAO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE_PROPRIETARIO) "
        "SELECT L.ID_LOTE_ABATE, :empresa, :linha, 1 + L.ID_LOTE_ABATE % 3, "
        "1 + L.ID_LOTE_ABATE % 3 FROM ZELTA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE <= :ultimo"));
    orders.bind(QStringLiteral("empresa"), kCompany)
        .bind(QStringLiteral("linha"), kProductionLine)
        .bind(QStringLiteral("ultimo"), lastLot);
    orders.exec();

    // Male lots bought steers and bulls, female lots cows and heifers.
    db::Query items(owner);
    items.prepare(QStringLiteral(
        "INSERT INTO ZELTA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, "
        "ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE) "
        "SELECT 2 * L.ID_LOTE_ABATE - 1 + K.I, L.ID_LOTE_ABATE, "
        "CASE WHEN L.ID_LOTE_ABATE % 2 = 1 THEN CAST(:macho AS INTEGER) "
        "ELSE CAST(:femea AS INTEGER) END + K.I, "
        "CAST(:metade AS INTEGER) "
        "FROM ZELTA_PEC.LOTE_ABATE L, (SELECT 0 AS I FROM DUAL UNION ALL SELECT 1 FROM DUAL) K "
        "WHERE L.ID_LOTE_ABATE <= :ultimo"));
    items.bind(QStringLiteral("macho"), static_cast<int>(kBoi))
        .bind(QStringLiteral("femea"), static_cast<int>(kVaca))
        .bind(QStringLiteral("metade"), (firstLotSize + 1) / 2)
        .bind(QStringLiteral("ultimo"), lastLot);
    items.exec();
}

void fillRecords(db::Database& owner, int days, int carcassesPerDay) {
    const db::Backend backend = owner.backend();
    // X: one row per animal, keyed like the day's records (day index * carcasses + sequence);
    // Y: its attributes; the outer SELECT: the classification the station gave it.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE N(I) AS (SELECT 1 FROM DUAL UNION ALL "
            "SELECT I + 1 FROM N WHERE I < CAST(:porDia AS INTEGER)) "
            "INSERT INTO ZELTA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, "
            "ID_LOTE_ABATE, DATA_ABATE, SEQUENCIA_ABATE, CRACHA, SEXO, ID_ESPECIE, ID_RACA, "
            "NUMERO_BRINCO, ID_IDADE, ID_TIPIFICACAO, ID_TIPIFICACAO_B, ID_QUALIDADE, "
            "ID_QUALIDADE_B, ID_TIPIFICACAO_CARCACA, CLASSIFICADO, CLASSIFICADO_BANDA_B, "
            "CLASSIFICADO_DIF, CLASSIFICADO_DIF_BANDA_B, DATA_CLASSIFICACAO, "
            "USUARIO_CLASSIFICACAO, DATA_CLASS_BANDA_B, USUARIO_CLASS_BANDA_B, "
            "ULTIMA_BANDA_CLASSIFICADA, SEQUENCIA_CLASSIFICACAO, ULTIMO_PONTO_ATUALIZADO, "
            "ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B, PROCEDENCIA_CLASSFINAL, "
            "PROCEDENCIA_CLASSFINAL_B, PROCEDENCIA_FINAL, PROCEDENCIA_FINAL_B, "
            "MOTIVO_DESCLASSIFICACAO, ID_CARCACA_PESAGEM, ID_NOMENCLATURA_ABATE, IMPRIMIU, "
            "PROCEDENCIA_IMPRESSAO, PROCEDENCIA_IMPRESSAO_B) "
            "SELECT ID, :empresa, LOTE, DATA_ABATE, SEQ, "
            "SUBSTR(CAST(10000 + SEQ AS VARCHAR(5)), 2, 4) || '/' || SEQ, "
            "CASE WHEN MALE = 1 THEN 'M' ELSE 'F' END, ESPECIE, RACA, "
            "'10535' || CAST(1000000000 + ID AS VARCHAR(10)), FAIXA, "
            "CASE WHEN EUROPA = 1 THEN %1 ELSE %2 END, CASE WHEN EUROPA = 1 THEN %1 ELSE %2 END, "
            "QUALIDADE, QUALIDADE, CONFORMACAO, 1, 1, 0, 0, %3, :usuario, %4, :usuario, 'B', SEQ, "
            "'FIN', TRILHO, TRILHO, DESTINO, DESTINO, DESTINO, DESTINO, "
            "CASE WHEN MALE = 1 AND EUROPA = 0 THEN 'CRON' END, ID, "
            "CASE WHEN RACA <= 4 THEN ((((ESPECIE - 1) * %5 + FAIXA - 1) * %6 + QUALIDADE - 1) "
            "* %7 + %8) END, 1, DESTINO, DESTINO "
            "FROM (SELECT Y.*, CASE WHEN EUROPA = 1 THEN %9 ELSE %10 END AS DESTINO "
            "FROM (SELECT X.*, "
            "CASE WHEN MALE = 1 THEN %11 + CASE WHEN %12 % 10 < 7 THEN 0 ELSE 1 END "
            "ELSE %13 + CASE WHEN %12 % 10 < 6 THEN 0 ELSE 1 END END AS ESPECIE, "
            "CASE WHEN MALE = 1 THEN 2 ELSE 3 END + %14 % 3 AS FAIXA, "
            "CASE WHEN MALE = 1 AND %14 % 3 = 0 THEN 1 ELSE 0 END AS EUROPA, "
            "2 + %15 % 3 AS QUALIDADE, 1 + %16 % 4 AS CONFORMACAO, 1 + %17 % 6 AS RACA, "
            "%18 AS PESO_TOTAL, 1 + ((SEQ - 1) / 20) % 9 AS TRILHO "
            "FROM (SELECT ((L.ID_LOTE_ABATE - 1) / 2) * CAST(:porDia AS INTEGER) + S.SEQ AS ID, "
            "L.ID_LOTE_ABATE AS LOTE, L.DATA_ABATE, S.SEQ, L.ID_LOTE_ABATE % 2 AS MALE "
            "FROM ZELTA_PEC.LOTE_ABATE L JOIN (SELECT I AS SEQ FROM N) S ON "
            "(L.ID_LOTE_ABATE % 2 = 1 AND S.SEQ <= CAST(:primeiro AS INTEGER)) OR "
            "(L.ID_LOTE_ABATE % 2 = 0 AND S.SEQ > CAST(:primeiro AS INTEGER)) "
            "WHERE L.ID_LOTE_ABATE <= CAST(:ultimo AS INTEGER)) X) Y) Z")
            .arg(kClassEurope)
            .arg(kClassHome)
            .arg(plusSeconds(backend, QStringLiteral("DATA_ABATE"),
                             QStringLiteral("25200 + SEQ * 75")),
                 plusSeconds(backend, QStringLiteral("DATA_ABATE"),
                             QStringLiteral("25230 + SEQ * 75")))
            .arg(kAgeBands)
            .arg(kQualities)
            .arg(kWeightClasses)
            .arg(weightClassWithin(QStringLiteral("PESO_TOTAL")))
            .arg(kDestinationEurope)
            .arg(kDestinationHome)
            .arg(static_cast<int>(kBoi))
            .arg(hash(1))
            .arg(static_cast<int>(kVaca))
            .arg(hash(2), hash(3), hash(4), hash(5))
            .arg(QStringLiteral("(%1 + %2)").arg(halfATenths(), halfBTenths()));
    db::Query q(owner);
    q.prepare(sql);
    q.bind(QStringLiteral("porDia"), carcassesPerDay)
        .bind(QStringLiteral("primeiro"), (carcassesPerDay + 1) / 2)
        .bind(QStringLiteral("ultimo"), 2 * days)
        .bind(QStringLiteral("empresa"), kCompany)
        .bind(QStringLiteral("usuario"), QLatin1String(kClassifier));
    q.exec();
}

void fillWeighings(db::Database& owner, int days, int carcassesPerDay) {
    // Weighed at the scale before the classification, the station's classification copied
    // back, and long released from the chambers.
    const QString sql =
        QStringLiteral(
            "INSERT INTO ZELTA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
            "NOME_TERMINAL, DATA_PESAGEM, PESO1, PESO2, ID_CLASSIFICACAO_PESAGEM, "
            "ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B, ID_ESPECIE_GADO, "
            "ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_GADO_B, ID_TIPIFICACAO_CARCACA, "
            "ID_QUALIDADE_CARCACA, CODIGO_ALMOXARIFADO, ID_IDADE, LIBERADO_SAIDA) "
            "SELECT ID, ID_LOTE_ABATE, :balanca, %1, PESO_A / 10.0, PESO_B / 10.0, "
            "(ID_ESPECIE - 1) * %2 + %3, ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B, "
            "ID_ESPECIE, ID_TIPIFICACAO, ID_TIPIFICACAO_B, ID_TIPIFICACAO_CARCACA, ID_QUALIDADE, "
            ":almoxarifado, ID_IDADE, 1 "
            "FROM (SELECT W.*, %4 AS PESO_A, %5 AS PESO_B FROM (SELECT R.*, "
            "R.ID_REGISTRO_ABATE AS ID, CASE WHEN R.SEXO = 'M' THEN 1 ELSE 0 END AS MALE "
            "FROM ZELTA_PEC.REGISTRO_ABATE R "
            "WHERE R.ID_REGISTRO_ABATE <= CAST(:ultimo AS INTEGER)) W) Z")
            .arg(plusSeconds(owner.backend(), QStringLiteral("DATA_ABATE"),
                             QStringLiteral("24000 + SEQUENCIA_ABATE * 75")))
            .arg(kWeightClasses)
            .arg(weightClassWithin(QStringLiteral("(PESO_A + PESO_B)")))
            .arg(halfATenths(), halfBTenths());
    db::Query q(owner);
    q.prepare(sql);
    q.bind(QStringLiteral("balanca"), QLatin1String(kScaleStation))
        .bind(QStringLiteral("almoxarifado"), kWarehouse)
        .bind(QStringLiteral("ultimo"), days * carcassesPerDay);
    q.exec();
}

// SQLite keeps 2 MB of each file's pages by default; a million records with their indexes
// then spill to disk over and over, and building takes about twice as long. The larger cache
// lasts for the history only.
class LargeSqliteCache final {
  public:
    explicit LargeSqliteCache(db::Database& owner) : owner_(owner) {
        if (owner_.backend() == db::Backend::Sqlite)
            owner_.exec(QStringLiteral("PRAGMA ZELTA_PEC.cache_size = -262144"));
    }
    ~LargeSqliteCache() {
        try {
            if (owner_.backend() == db::Backend::Sqlite)
                owner_.exec(QStringLiteral("PRAGMA ZELTA_PEC.cache_size = -2000"));
        } catch (const db::DbError&) {
            // Only memory is at stake, and the connection closes after building anyway.
        }
    }
    LargeSqliteCache(const LargeSqliteCache&) = delete;
    LargeSqliteCache& operator=(const LargeSqliteCache&) = delete;

  private:
    db::Database& owner_;
};

}  // namespace

void fillHistory(db::Database& owner, const QDate& today, int days, int carcassesPerDay) {
    if (days <= 0)
        return;
    const LargeSqliteCache cache(owner);
    fillLots(owner, today, days, carcassesPerDay);
    fillRecords(owner, days, carcassesPerDay);
    fillWeighings(owner, days, carcassesPerDay);
}

}  // namespace demo
