// Today's slaughter: two single-sex lots, their animals in slaughter order with documents,
// the first carcasses weighed at the scale and the first of those already classified.
#include <QDateTime>
#include <QRandomGenerator>
#include <QVariant>
#include <algorithm>

#include "DemoPlantParts.h"
#include "DemoRows.h"
#include "db/Database.h"
#include "session/Band.h"

namespace demo {

namespace {

const QVariant kNull;

struct Animal {
    int sequence = 0;
    int lot = 0;
    bool male = true;
    int species = 0;
    int months = 0;
    QDate birth;
    int breed = 0;
    QString earTag;
    QString rfid;
    QString document;
    int halfATenths = 0;  // weights in tenths of a kilogram keep the weight classes exact
    int halfBTenths = 0;
    int quality = 0;
    int conformation = 0;
    int scaleRail = 0;
};

int pick(QRandomGenerator& rng, int from, int to) {
    return from + static_cast<int>(rng.bounded(static_cast<quint32>(to - from + 1)));
}

QString digits(QRandomGenerator& rng, int count) {
    QString out;
    for (int i = 0; i < count; ++i)
        out += QLatin1Char(static_cast<char>('0' + rng.bounded(10)));
    return out;
}

Animal makeAnimal(QRandomGenerator& rng, const QDate& today, int sequence, int lot, bool male) {
    Animal a;
    a.sequence = sequence;
    a.lot = lot;
    a.male = male;
    const int roll = pick(rng, 1, 100);
    if (male) {
        a.species = roll <= 70 ? kBoi : kTouro;
        a.months = a.species == kBoi ? pick(rng, 18, 48) : pick(rng, 10, 30);
    } else {
        a.species = roll <= 60 ? kVaca : kNovilha;
        a.months = a.species == kVaca ? pick(rng, 30, 60) : pick(rng, 13, 30);
    }
    a.birth = today.addMonths(-a.months).addDays(-pick(rng, 0, 20));
    const int breedRoll = pick(rng, 1, 100);
    a.breed = breedRoll <= 45   ? 1
              : breedRoll <= 65 ? 3
              : breedRoll <= 75 ? 2
              : breedRoll <= 80 ? 4
              : breedRoll <= 95 ? 5
                                : 6;
    a.earTag = QStringLiteral("10535") + digits(rng, 10);
    a.rfid = QStringLiteral("982000") + digits(rng, 9);
    a.document = QStringLiteral("SP") + digits(rng, 9);
    a.halfATenths = male ? pick(rng, 1200, 1700) : pick(rng, 950, 1400);
    a.halfBTenths = a.halfATenths + pick(rng, -30, 30);
    a.quality = pick(rng, 2, 4);
    a.conformation = pick(rng, 1, 4);
    a.scaleRail = kRailsPerChamber + pick(rng, 1, kRailsPerChamber - 1);  // chamber 2
    return a;
}

void fillLots(db::Database& owner, const QDate& today, int firstLot, int carcasses) {
    const int firstLotSize = (carcasses + 1) / 2;
    RowBatch orders(owner, QStringLiteral("ZELTA_PEC.ORDEM_COMPRA_GADO"),
                    {QStringLiteral("ID_ORDEM_COMPRA_GADO"), QStringLiteral("CODIGO_EMPRESA"),
                     QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("ID_PROPRIEDADE_RURAL"),
                     QStringLiteral("ID_ENTIDADE_PROPRIETARIO")});
    RowBatch items(
        owner, QStringLiteral("ZELTA_PEC.ITEM_ORDEM_COMPRA_GADO"),
        {QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"), QStringLiteral("ID_ORDEM_COMPRA_GADO"),
         QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("QUANTIDADE")});
    RowBatch lots(owner, QStringLiteral("ZELTA_PEC.LOTE_ABATE"),
                  {QStringLiteral("ID_LOTE_ABATE"), QStringLiteral("ID_ORDEM_COMPRA_GADO"),
                   QStringLiteral("NUMERO_LOTE"), QStringLiteral("SEQUENCIA"),
                   QStringLiteral("ID_DESTINO_ABATE"), QStringLiteral("DATA_ABATE")});
    RowBatch pens(owner, QStringLiteral("ZELTA_PEC.LOTE_ABATE_CURRAL"),
                  {QStringLiteral("ID_LOTE_ABATE_CURRAL"), QStringLiteral("ID_LOTE_ABATE"),
                   QStringLiteral("CURRAL"), QStringLiteral("QUANTIDADE")});
    for (int k = 0; k < 2; ++k) {
        const int lot = firstLot + k;
        const int size = k == 0 ? firstLotSize : carcasses - firstLotSize;
        const bool male = k == 0;
        orders.add({lot, kCompany, kProductionLine, k + 1, k + 1});
        items.add({2 * lot - 1, lot, male ? kBoi : kVaca, (size + 1) / 2});
        items.add({2 * lot, lot, male ? kTouro : kNovilha, size / 2});
        lots.add({lot, lot, 1000 + lot, k + 1, male ? kDestinationEurope : kDestinationHome,
                  today.startOfDay()});
        pens.add({2 * k + 1, lot, QStringLiteral("CURRAL %1").arg(2 * k + 1), (size + 1) / 2});
        pens.add({2 * k + 2, lot, QStringLiteral("CURRAL %1").arg(2 * k + 2), size / 2});
    }
    orders.flush();
    items.flush();
    lots.flush();
    pens.flush();
}

const QStringList& recordColumns() {
    static const QStringList columns = {QStringLiteral("ID_REGISTRO_ABATE"),
                                        QStringLiteral("CODIGO_EMPRESA"),
                                        QStringLiteral("ID_LOTE_ABATE"),
                                        QStringLiteral("DATA_ABATE"),
                                        QStringLiteral("SEQUENCIA_ABATE"),
                                        QStringLiteral("CRACHA"),
                                        QStringLiteral("SEXO"),
                                        QStringLiteral("ID_ESPECIE"),
                                        QStringLiteral("ID_RACA"),
                                        QStringLiteral("NUMERO_BRINCO"),
                                        QStringLiteral("TAG_RFID"),
                                        QStringLiteral("ID_DIA"),
                                        QStringLiteral("ID_IDADE"),
                                        QStringLiteral("ID_TIPIFICACAO"),
                                        QStringLiteral("ID_TIPIFICACAO_B"),
                                        QStringLiteral("ID_QUALIDADE"),
                                        QStringLiteral("ID_QUALIDADE_B"),
                                        QStringLiteral("ID_TIPIFICACAO_CARCACA"),
                                        QStringLiteral("CLASSIFICADO"),
                                        QStringLiteral("CLASSIFICADO_BANDA_B"),
                                        QStringLiteral("CLASSIFICADO_DIF"),
                                        QStringLiteral("CLASSIFICADO_DIF_BANDA_B"),
                                        QStringLiteral("DATA_CLASSIFICACAO"),
                                        QStringLiteral("USUARIO_CLASSIFICACAO"),
                                        QStringLiteral("DATA_CLASS_BANDA_B"),
                                        QStringLiteral("USUARIO_CLASS_BANDA_B"),
                                        QStringLiteral("ULTIMA_BANDA_CLASSIFICADA"),
                                        QStringLiteral("SEQUENCIA_CLASSIFICACAO"),
                                        QStringLiteral("ULTIMO_PONTO_ATUALIZADO"),
                                        QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
                                        QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"),
                                        QStringLiteral("PROCEDENCIA_CLASSFINAL"),
                                        QStringLiteral("PROCEDENCIA_CLASSFINAL_B"),
                                        QStringLiteral("PROCEDENCIA_FINAL"),
                                        QStringLiteral("PROCEDENCIA_FINAL_B"),
                                        QStringLiteral("MOTIVO_DESCLASSIFICACAO"),
                                        QStringLiteral("ID_CARCACA_PESAGEM"),
                                        QStringLiteral("ID_NOMENCLATURA_ABATE"),
                                        QStringLiteral("IMPRIMIU"),
                                        QStringLiteral("PROCEDENCIA_IMPRESSAO"),
                                        QStringLiteral("PROCEDENCIA_IMPRESSAO_B")};
    return columns;
}

const QStringList& weighingColumns() {
    static const QStringList columns = {QStringLiteral("ID_CARCACA_PESAGEM"),
                                        QStringLiteral("ID_LOTE_ABATE"),
                                        QStringLiteral("NOME_TERMINAL"),
                                        QStringLiteral("DATA_PESAGEM"),
                                        QStringLiteral("PESO1"),
                                        QStringLiteral("PESO2"),
                                        QStringLiteral("LOCAL_PESAGEM_DIF"),
                                        QStringLiteral("ID_CLASSIFICACAO_PESAGEM"),
                                        QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
                                        QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"),
                                        QStringLiteral("ID_ESPECIE_GADO"),
                                        QStringLiteral("ID_TIPIFICACAO_GADO"),
                                        QStringLiteral("ID_TIPIFICACAO_GADO_B"),
                                        QStringLiteral("ID_TIPIFICACAO_CARCACA"),
                                        QStringLiteral("ID_QUALIDADE_CARCACA"),
                                        QStringLiteral("CODIGO_ALMOXARIFADO"),
                                        QStringLiteral("ID_IDADE"),
                                        QStringLiteral("LIBERADO_SAIDA")};
    return columns;
}

}  // namespace

void fillToday(db::Database& owner, const QDate& today, int historyDays, int historyCarcassesPerDay,
               int carcasses, const QDateTime& now) {
    const int firstLot = 2 * historyDays + 1;
    const int firstRecord = historyDays * historyCarcassesPerDay + 1;
    fillLots(owner, today, firstLot, carcasses);

    const int firstLotSize = (carcasses + 1) / 2;
    const int weighed = carcasses * 6 / 10;
    const int classified = carcasses * 3 / 10;
    // The last few classified carcasses passed while the scale was stopped: classified here
    // first and not weighed yet, they are what the station's recent list shows.
    const int notWeighedYet = classified / 12;
    const QDateTime midnight = today.startOfDay();
    // How fast the line ran today: 1 when it had time for its 75 s per carcass since midnight.
    const double pace = std::clamp(double(std::max<qint64>(midnight.msecsTo(now), 0)) /
                                       ((60.0 + (weighed + 1) * 75.0) * 1000.0),
                                   0.0, 1.0);
    QRandomGenerator rng(20240525);

    RowBatch documents(owner, QStringLiteral("ZELTA_PEC.DIA"),
                       {QStringLiteral("ID_DIA"), QStringLiteral("NUMERO_DIA"),
                        QStringLiteral("DATA_NASCIMENTO"), QStringLiteral("ID_IDADE")});
    RowBatch records(owner, QStringLiteral("ZELTA_PEC.REGISTRO_ABATE"), recordColumns());
    RowBatch weighings(owner, QStringLiteral("ZELTA_PEC.CARCACA_PESAGEM"), weighingColumns());
    for (int seq = 1; seq <= carcasses; ++seq) {
        const bool inFirstLot = seq <= firstLotSize;
        const Animal a =
            makeAnimal(rng, today, seq, inFirstLot ? firstLot : firstLot + 1, inFirstLot);
        const int id = firstRecord + seq - 1;
        const int band = ageBandOf(a.months);
        documents.add({seq, a.document, a.birth.startOfDay(), band});

        const double total = (a.halfATenths + a.halfBTenths) / 10.0;
        const int weightClass = weightClassOf(a.species, total);
        // Males past the European market's age limit are kept for the home market.
        const bool europe = a.male && a.months <= kEuropeMaxMonths;
        const int destinationClass = europe ? kClassEurope : kClassHome;
        const int destination = europe ? kDestinationEurope : kDestinationHome;
        const QVariant reason = a.male && !europe ? QVariant(QStringLiteral("CRON")) : QVariant();
        const bool isClassified = seq <= classified;
        const bool hasWeighing =
            seq <= weighed && (!isClassified || seq <= classified - notWeighedYet);
        // The classified carcasses hang in chamber 2, ten to a rail on rails 1 to 8, markets
        // mixed; of those not weighed yet, the one before the last hangs alone on the single
        // place and the one before that on chamber 1's rail that takes one product only (the
        // last stays on an ordinary rail, so undoing it frees neither).
        int rail = kRailsPerChamber + 1 + ((seq - 1) / 10) % (kRailsPerChamber - 2);
        if (!hasWeighing && seq == classified - 1)
            rail = kSingleAddress;
        else if (!hasWeighing && seq == classified - 2)
            rail = kOneProductAddress;
        // The line works back from the moment the demo is made: the scale weighed the last
        // carcass a minute ago, one carcass every 75 s, and this station classified each one
        // twenty minutes after its weighing, or, on a line too short for that, one every 75 s
        // up to a minute and a half before the demo (half B half a minute after half A). So
        // nothing lies in the future of a new save, which the day's last classified carcass
        // and the order of the halves are read by. A demo made in the small hours, before the
        // line had time for it, runs the same line faster, so the day's times stay between
        // midnight and the demo's making (in its first minutes they crowd together).
        const auto at = [&](qint64 seconds) {
            return now.addMSecs(-qint64(double(seconds) * 1000.0 * pace));
        };
        const QDateTime weighedAt = at(60 + qint64(weighed - seq) * 75);
        const QDateTime classifiedAt = std::min(weighedAt.addMSecs(qint64(20 * 60 * 1000.0 * pace)),
                                                at(90 + qint64(classified - seq) * 75));
        const QDateTime classifiedAtB = classifiedAt.addMSecs(qint64(30 * 1000.0 * pace));
        const QVariant nomenclature =
            breedControlled(a.breed)
                ? QVariant(nomenclatureOf(a.species, band, a.quality, weightClass))
                : QVariant();
        // Open records hold the bare badge key; the database appends the sequence to the
        // badge of the ones inserted classified.
        const QString badge = QStringLiteral("%1").arg(seq, 4, 10, QLatin1Char('0'));
        auto c = [isClassified](const QVariant& v) { return isClassified ? v : QVariant(); };
        // The final destination (PROCEDENCIA_FINAL) comes from the earlier points, so open
        // records carry it too; the final classification's own only the classified ones.
        records.add({id,
                     kCompany,
                     a.lot,
                     midnight,
                     seq,
                     badge,
                     a.male ? QStringLiteral("M") : QStringLiteral("F"),
                     a.species,
                     a.breed,
                     a.earTag,
                     a.rfid,
                     seq,
                     band,
                     c(destinationClass),
                     c(destinationClass),
                     c(a.quality),
                     c(a.quality),
                     c(a.conformation),
                     c(1),
                     c(1),
                     c(0),
                     c(0),
                     c(classifiedAt),
                     c(QLatin1String(kClassifier)),
                     c(classifiedAtB),
                     c(QLatin1String(kClassifier)),
                     c(station::Band(station::Band::B).text()),
                     c(seq),
                     c(QStringLiteral("FIN")),
                     c(rail),
                     c(rail),
                     c(destination),
                     c(destination),
                     destination,
                     destination,
                     isClassified ? reason : QVariant(),
                     hasWeighing ? c(id) : QVariant(),
                     isClassified ? nomenclature : QVariant(),
                     c(1),
                     c(destination),
                     c(destination)});

        if (!hasWeighing)
            continue;
        // The scale grades the carcass; a classified carcass carries its classification back
        // into the weighing, an open one keeps the scale's grade and rail in chamber 2.
        const int address = isClassified ? rail : a.scaleRail;
        weighings.add({id, a.lot, QLatin1String(kScaleStation), weighedAt, a.halfATenths / 10.0,
                       a.halfBTenths / 10.0, kNull, weightClass, address, address, a.species,
                       destinationClass, destinationClass, a.conformation, a.quality, kWarehouse,
                       band, 0});
    }
    documents.flush();
    records.flush();
    weighings.flush();

    // Chamber 2 is nearly full: room for three more carcasses besides the day's stored ones.
    const int inChamber2 = classified - (notWeighedYet >= 3 ? 1 : 0);
    owner.exec(QStringLiteral("UPDATE ZELTA_MAT.CAMARA SET CAPACIDADE = :capacidade "
                              "WHERE ID_CAMARA = 2"),
               {{QStringLiteral("capacidade"), inChamber2 + 3}});
}

}  // namespace demo
