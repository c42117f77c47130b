// The cold chambers with their rails (storage addresses), one rail blocked, and which
// chambers were released after yesterday's slaughter.
#include <QDateTime>
#include <QVariant>

#include "DemoPlantParts.h"
#include "DemoRows.h"
#include "db/Database.h"

namespace demo {

void fillChambers(db::Database& owner, const QDate& today) {
    owner.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, "
                              "CODIGO_EMPRESA, DESCRICAO) VALUES (:codigo, :empresa, :descricao)"),
               {{QStringLiteral("codigo"), kWarehouse},
                {QStringLiteral("empresa"), kCompany},
                {QStringLiteral("descricao"), QStringLiteral("CAMARAS DE RESFRIAMENTO")}});

    RowBatch chambers(owner, QStringLiteral("ZELTA_MAT.CAMARA"),
                      {QStringLiteral("ID_CAMARA"), QStringLiteral("NUMERO_CAMARA"),
                       QStringLiteral("DESCRICAO"), QStringLiteral("CAPACIDADE"),
                       QStringLiteral("SEQUENCIA_ARMAZENAGEM"), QStringLiteral("ATIVO")});
    for (int c = 1; c <= kChambers; ++c)
        chambers.add({c, c, QStringLiteral("RESFRIAMENTO %1").arg(c), c == 3 ? 150 : 200, c, 1});
    chambers.flush();

    // Each rail holds 40 halves. Besides the ordinary rails: chamber 1 has a rail that takes
    // one product only, a pallet place and a blocked rail; chamber 2 ends in a single place
    // kept for one product, chamber 3 in a pallet place. Chamber 2's capacity is set with the
    // day's carcasses, which nearly fill it.
    RowBatch addresses(
        owner, QStringLiteral("ZELTA_MAT.ENDERECO_ALMOXARIFADO"),
        {QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), QStringLiteral("DESCRICAO"),
         QStringLiteral("ID_CAMARA"), QStringLiteral("CODIGO_ALMOXARIFADO"),
         QStringLiteral("ATIVO"), QStringLiteral("TIPO_ENDERECO"),
         QStringLiteral("NUMERO_POSICOES"), QStringLiteral("ALOCADO"),
         QStringLiteral("MODO_ARMAZENAGEM"), QStringLiteral("PERMITE_MISTURAR_PRODUTOS"),
         QStringLiteral("SITUACAO"), QStringLiteral("BUSCA")});
    for (int c = 1; c <= kChambers; ++c)
        for (int rail = 1; rail <= kRailsPerChamber; ++rail) {
            const int id = (c - 1) * kRailsPerChamber + rail;
            const QString name = QStringLiteral("C%1-T%2")
                                     .arg(c, 2, 10, QLatin1Char('0'))
                                     .arg(rail, 2, 10, QLatin1Char('0'));
            const bool single = id == kSingleAddress;
            const bool pallet = id == kPalletAddress || id == kChambers * kRailsPerChamber;
            addresses.add(
                {id, name, c, kWarehouse, 1, single ? QStringLiteral("U") : QStringLiteral("C"),
                 single ? 1 : 40, 0, pallet ? QStringLiteral("P") : QStringLiteral("C"),
                 single || id == kOneProductAddress ? 0 : 1,
                 id == kBlockedAddress ? QVariant(QStringLiteral("B")) : QVariant(), name});
        }
    addresses.flush();

    owner.exec(QStringLiteral("INSERT INTO ZELTA_MAT.MOTIVO_BLOQUEIO_ENDERECO "
                              "(ID_MOTIVO_BLOQUEIO_ENDERECO, DESCRICAO) VALUES (1, :a), (2, :b)"),
               {{QStringLiteral("a"), QStringLiteral("MANUTENCAO DO TRILHO")},
                {QStringLiteral("b"), QStringLiteral("HIGIENIZACAO")}});
    // Cleaned last week and released; blocked since yesterday for rail repairs.
    RowBatch blocks(
        owner, QStringLiteral("ZELTA_MAT.HISTORICO_BLOQUEIO_ENDERECO"),
        {QStringLiteral("ID_HISTORICO_BLOQUEIO_ENDERECO"),
         QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), QStringLiteral("ID_MOTIVO_BLOQUEIO_ENDERECO"),
         QStringLiteral("TIPO"), QStringLiteral("DATA"), QStringLiteral("USUARIO"),
         QStringLiteral("OBSERVACAO")});
    blocks.add({1, kBlockedAddress, 2, QStringLiteral("B"),
                QDateTime(today.addDays(-7), QTime(18, 0)), QStringLiteral("SUPERVISOR"),
                QVariant()});
    blocks.add({2, kBlockedAddress, 2, QStringLiteral("L"),
                QDateTime(today.addDays(-6), QTime(5, 30)), QStringLiteral("SUPERVISOR"),
                QVariant()});
    blocks.add({3, kBlockedAddress, 1, QStringLiteral("B"),
                QDateTime(today.addDays(-1), QTime(16, 45)), QStringLiteral("SUPERVISOR"),
                QStringLiteral("ROLDANA TRAVADA")});
    blocks.flush();

    // Chambers 1 and 2 were emptied and released after yesterday; chamber 3 still holds
    // yesterday's carcasses, so the station leaves it out of the address list.
    RowBatch releases(owner, QStringLiteral("ZELTA_PEC.HISTORICO_ABERTURA_CAMARA"),
                      {QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"), QStringLiteral("ID_CAMARA"),
                       QStringLiteral("DATA_ABATE"), QStringLiteral("LIBERADA")});
    for (int c = 1; c <= kChambers; ++c)
        releases.add({c, c, today.addDays(-1).startOfDay(), c == 3 ? 0 : 1});
    releases.flush();
}

}  // namespace demo
