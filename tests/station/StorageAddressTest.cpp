// The cold-chamber addressing's reads and checks on small plants: which addresses are offered,
// how full a chamber is, and why an address refuses one more piece.

#include <gtest/gtest.h>

#include "PlantBuilder.h"
#include "RecordingView.h"
#include "TestPlant.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "session/GlobalLibrary.h"
#include "session/SharedRoutines.h"
#include "station/AddressChecks.h"
#include "station/AddressQueries.h"
#include "station/ChamberDestinationCheck.h"
#include "station/ReferenceList.h"
#include "station/StationContext.h"
#include "station/StationMessages.h"

namespace {

using Columns = PlantBuilder::Columns;

// Builds small plants row by row and checks the answers of the address functions against them. A
// chamber goes in first, then its addresses, then carcasses or weighings placed in those
// addresses; the functions then read the rows back over the same connection. The builder and the
// running carcass number are shared by the helpers, and start anew for each test. The derived
// fixture at the end reuses these helpers and adds a destination check wired to a recording view
// and a scripted answer for the downgrade reasons.
class StorageAddressTest : public PlantTest {
  protected:
    // A skip or a fatal failure in the base only returns from the base's own SetUp, so it has to
    // be tested here before the plant is touched.
    void SetUp() override {
        PlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        b = std::make_unique<PlantBuilder>(plant().owner());
        b->company();
        // Warehouse 10 belongs to the company the tests ask for and 20 to company 2. Addresses go
        // into 10 by default, so a case gets another company's address just by naming warehouse
        // 20.
        b->row(QStringLiteral("ZELTA_MAT.ALMOXARIFADO"),
               {{QStringLiteral("CODIGO_ALMOXARIFADO"), 10},
                {QStringLiteral("CODIGO_EMPRESA"), PlantBuilder::kCompany}});
        b->row(
            QStringLiteral("ZELTA_MAT.ALMOXARIFADO"),
            {{QStringLiteral("CODIGO_ALMOXARIFADO"), 20}, {QStringLiteral("CODIGO_EMPRESA"), 2}});
    }

    db::Database& db() { return plant().owner(); }
    QDate day() const { return b->day(); }

    // The storage order defaults to the chamber's id, so chambers are listed in id order unless a
    // case sets SEQUENCIA_ARMAZENAGEM.
    int chamber(int id, int capacidade, const Columns& columns = {}) {
        Columns c{{QStringLiteral("ID_CAMARA"), id},
                  {QStringLiteral("NUMERO_CAMARA"), id},
                  {QStringLiteral("DESCRICAO"), QStringLiteral("CAMARA %1").arg(id)},
                  {QStringLiteral("CAPACIDADE"), capacidade},
                  {QStringLiteral("SEQUENCIA_ARMAZENAGEM"), id},
                  {QStringLiteral("ATIVO"), 1}};
        // Inserted after the defaults, so a case's value replaces the default of the same column.
        // address() and store() rely on the same order.
        c.insert(columns);
        b->row(QStringLiteral("ZELTA_MAT.CAMARA"), c);
        return id;
    }
    // A collective address for pieces, mixing allowed, unless the case says otherwise.
    int address(int id, int camara, const Columns& columns = {}) {
        // PERMITE_MISTURAR_PRODUTOS is left out on purpose of the default: unset, it lets products
        // mix. The 10 positions are the limit behind the "9 of 10" and "10 of 10" cases.
        Columns c{{QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), id},
                  {QStringLiteral("DESCRICAO"), QStringLiteral("END-%1").arg(id)},
                  {QStringLiteral("ID_CAMARA"), camara},
                  {QStringLiteral("CODIGO_ALMOXARIFADO"), 10},
                  {QStringLiteral("ATIVO"), 1},
                  {QStringLiteral("TIPO_ENDERECO"), QStringLiteral("C")},
                  {QStringLiteral("NUMERO_POSICOES"), 10},
                  {QStringLiteral("MODO_ARMAZENAGEM"), QStringLiteral("C")}};
        c.insert(columns);
        b->row(QStringLiteral("ZELTA_MAT.ENDERECO_ALMOXARIFADO"), c);
        return id;
    }
    // Adds one row to the chamber's opening history, 1 for released and 0 for closed. The counter
    // is static, so ids do not repeat within the process even when a test calls this several
    // times.
    void release(int camara, const QDate& dia, int liberada) {
        static int next = 0;
        b->row(QStringLiteral("ZELTA_PEC.HISTORICO_ABERTURA_CAMARA"),
               {{QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"), ++next},
                {QStringLiteral("ID_CAMARA"), camara},
                {QStringLiteral("DATA_ABATE"), dia.startOfDay()},
                {QStringLiteral("LIBERADA"), liberada}});
    }
    // Classified halves of the day stored in the address, not weighed: n carcasses with half
    // A there and, of those, the first nB with half B there as well. Their record ids.
    QList<int> store(int endereco, int n, int nB = 0, const Columns& columns = {}) {
        // The address ends up with n + nB halves: store(11, 100, 49) puts 149 there. nB must not
        // exceed n, since a B half is only added to one of the n carcasses.
        QList<int> ids;
        for (int i = 0; i < n; ++i) {
            Columns c{{QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), endereco},
                      {QStringLiteral("CLASSIFICADO"), 1}};
            if (i < nB) {
                c.insert(QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"), endereco);
                c.insert(QStringLiteral("CLASSIFICADO_BANDA_B"), 1);
            }
            c.insert(columns);
            // The number is raised before use and kept in the fixture, so several store() calls in
            // one test never give two carcasses the same sequence.
            ids.append(b->carcass(++sequence_, c));
        }
        return ids;
    }
    // Keeps the order in which the list returns its rows, so comparing the result checks the
    // sorting as well as the choice of addresses.
    QStringList offered() {
        ReferenceList list(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), QStringLiteral("DESCRICAO"));
        station::openAddressList(list, db(), PlantBuilder::kCompany, day());
        QStringList out;
        for (const QVariantMap& row : list.rows())
            out << row.value(QStringLiteral("DESCRICAO")).toString();
        return out;
    }
    // Reads the address's positions and turns them into a refusal in one step; nullopt means one
    // more piece fits. With porBanda the pieces are counted by halves. Mode 1 is the continuous
    // classification, which counts other pieces than mode 0.
    std::optional<station::AddressRefusal> positions(int endereco, bool porBanda, int modo = 0) {
        return station::positionsRefusal(station::addressPositions(db(), endereco, modo, porBanda));
    }

    // Created in SetUp because it needs the plant's connection, which the base fixture prepares.
    std::unique_ptr<PlantBuilder> b;
    int sequence_ = 0;
};

TEST_P(StorageAddressTest, HalvesCountHalfAPlaceAndTheLastHalfPlaceStillTakesACarcass) {
    chamber(1, 100);
    address(11, 1);
    address(12, 1);
    store(11, 100, 49);
    store(12, 50);
    // Address 11 holds 100 A halves and 49 B halves, address 12 holds 50 A halves: 199 halves make
    // 99.5 places, leaving 0.5 of the chamber's 100. The total covers the whole chamber although
    // only address 11 is named.
    const ChamberTotals porBanda = station::chamberTotals(db(), day(), 11, true);
    EXPECT_TRUE(porBanda.open);
    EXPECT_EQ(porBanda.camara, QStringLiteral("1 - CAMARA 1"));
    EXPECT_DOUBLE_EQ(porBanda.enderecado, 99.5);
    EXPECT_DOUBLE_EQ(porBanda.restante, 0.5);
    // Whole carcasses count only the A column.
    const ChamberTotals inteiras = station::chamberTotals(db(), day(), 12, false);
    // 100 and 50 A halves count as 150 carcasses. The remainder goes below zero instead of
    // stopping there, so a caller must expect a negative value.
    EXPECT_DOUBLE_EQ(inteiras.enderecado, 150);
    EXPECT_DOUBLE_EQ(inteiras.restante, -50);
    // Address 99 does not exist, so no chamber is found and the totals come back as not open.
    EXPECT_FALSE(station::chamberTotals(db(), day(), 99, true).open);
}

TEST_P(StorageAddressTest, OffersAddressesWithRoomOfActiveReleasedChambersInStorageOrder) {
    // The storage order runs against the ids (chamber 2 first, then 4, then 1), so a list sorted
    // by id would fail the comparison at the end.
    chamber(1, 2, {{QStringLiteral("SEQUENCIA_ARMAZENAGEM"), 3}});
    address(11, 1);
    address(12, 1);
    // Two pieces equal the chamber's capacity of 2, and address 12 drops out although it has 10
    // positions. Address 11 of the same chamber holds nothing and stays on the list.
    store(12, 2);  // full for the day
    chamber(2, 5, {{QStringLiteral("SEQUENCIA_ARMAZENAGEM"), 1}});
    address(21, 2);
    address(22, 2, {{QStringLiteral("ATIVO"), 0}});
    address(23, 2, {{QStringLiteral("CODIGO_ALMOXARIFADO"), 20}});  // another company's
    // Address 31 is itself active; it is the inactive chamber that keeps it off the list.
    chamber(3, 5, {{QStringLiteral("ATIVO"), 0}});
    address(31, 3);
    // Released at its latest other day; a closed row of today and an older one do not count.
    chamber(4, 5, {{QStringLiteral("SEQUENCIA_ARMAZENAGEM"), 2}});
    address(41, 4);
    // Of the three rows, today's is ignored and yesterday's is the latest of the others. It says
    // released, so address 41 is offered despite the closed rows on either side.
    release(4, day().addDays(-3), 0);
    release(4, day().addDays(-1), 1);
    release(4, day(), 0);
    // Not released at its latest other day.
    chamber(5, 5);
    address(51, 5);
    // The mirror of chamber 4: an older release is overruled by yesterday's closing, so address 51
    // is left out.
    release(5, day().addDays(-2), 1);
    release(5, day().addDays(-1), 0);
    // Chambers 1 and 2 have no opening history at all and are still offered: only a latest earlier
    // row saying closed excludes a chamber.
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("END-21"), QStringLiteral("END-41"),
                                      QStringLiteral("END-11")}));
}

TEST_P(StorageAddressTest, PositionsRefuseWhatTheAddressCannotTake) {
    const QString unico = QStringLiteral("U");
    chamber(1, 1000);
    // One address with its contents and the expected answer. The halves in it are carcasses plus
    // halvesB, and porBanda decides whether the B halves count.
    struct Case {
        const char* name;
        Columns address;
        int carcasses;
        int halvesB;
        bool porBanda;
        std::optional<station::AddressRefusal> refusal;
    };
    // Builds the refusals whose second field is true. The %1 in the text stays open until the loop
    // knows the address's id.
    const auto panel = [](const char* text) {
        return station::AddressRefusal{QString::fromUtf8(text), true};
    };
    // By halves, a place is full only with two of them: in a single address one half still leaves
    // room and both refuse. In the collective one, 19 halves make 9.5 of 10 places and are
    // accepted, while 20 make 10 and are refused. An allocated single address refuses even when
    // empty.
    const QList<Case> cases = {
        {"single, empty", {{QStringLiteral("TIPO_ENDERECO"), unico}}, 0, 0, false, std::nullopt},
        {"single, one carcass",
         {{QStringLiteral("TIPO_ENDERECO"), unico}},
         1,
         0,
         false,
         panel("Operação não permitida! O Endereço \"END-%1\" é do tipo Único e já existe um "
               "Peças endereçado!")},
        {"single, one half", {{QStringLiteral("TIPO_ENDERECO"), unico}}, 1, 0, true, std::nullopt},
        {"single, both halves",
         {{QStringLiteral("TIPO_ENDERECO"), unico}},
         1,
         1,
         true,
         panel("Operação não permitida! O Endereço \"END-%1\" é do tipo Único e já existe um "
               "Peças endereçado!")},
        {"single, allocated and empty",
         {{QStringLiteral("TIPO_ENDERECO"), unico}, {QStringLiteral("ALOCADO"), 1}},
         0,
         0,
         false,
         station::AddressRefusal{QStringLiteral("Operação não permitida! Endereço já alocado!"),
                                 false}},
        {"collective, 9 of 10", {}, 9, 0, false, std::nullopt},
        {"collective, 10 of 10",
         {},
         10,
         0,
         false,
         panel("Operação não permitida! O Endereço \"END-%1\" é do tipo Coletivo com Capacidade "
               "para 10 Peças, e já existem 10 Peças endereçadas!")},
        {"collective, 19 halves", {}, 10, 9, true, std::nullopt},
        {"collective, 20 halves",
         {},
         10,
         10,
         true,
         panel("Operação não permitida! O Endereço \"END-%1\" é do tipo Coletivo com Capacidade "
               "para 10 Peças, e já existem 10 Peças endereçadas!")},
        {"pallets",
         {{QStringLiteral("MODO_ARMAZENAGEM"), QStringLiteral("P")}},
         0,
         0,
         false,
         panel("Não é permitido endereçar Peças em Endereços configurados\r para Armazenar "
               "Pallets! Por favor, verifique!")},
        {"no mode counts as pieces",
         {{QStringLiteral("MODO_ARMAZENAGEM"), QVariant(QMetaType::fromType<QString>())}},
         0,
         0,
         false,
         std::nullopt},
        {"inactive",
         {{QStringLiteral("ATIVO"), 0}},
         0,
         0,
         false,
         station::AddressRefusal{QStringLiteral("Operação não permitida! Endereço não localizado "
                                                "ou não disponível!"),
                                 false}},
    };
    // Each case gets an address of its own, from 101 on, so pieces stored for one case are not
    // counted in the next. All of them share chamber 1, whose 1000 places lie far above the 42
    // carcasses stored in total.
    int id = 100;
    for (const Case& c : cases) {
        // Adds the case's name to a failure, which would otherwise show only the shared comparison
        // line.
        SCOPED_TRACE(c.name);
        address(++id, 1, c.address);
        store(id, c.carcasses, c.halvesB);
        // A copy, because the case is const and its text still needs the id. Texts without %1 pass
        // through arg() unchanged, with no more than a Qt warning.
        std::optional<station::AddressRefusal> expected = c.refusal;
        if (expected)
            expected->text = expected->text.arg(id);
        EXPECT_EQ(positions(id, c.porBanda), expected);
    }
}

TEST_P(StorageAddressTest, WeighedCarcassesHaveLeftTheAddress) {
    chamber(1, 100);
    address(11, 1, {{QStringLiteral("TIPO_ENDERECO"), QStringLiteral("U")}});
    // One unweighed carcass would fill this single address, so the accepted piece shows that the
    // weighing took the carcass out of the count.
    b->weighing(store(11, 1).front());
    EXPECT_EQ(positions(11, false), std::nullopt);
}

TEST_P(StorageAddressTest, InContinuousClassificationTheLabelledPiecesNotReleasedFillTheAddress) {
    chamber(1, 100);
    address(11, 1, {{QStringLiteral("NUMERO_POSICOES"), 2}});
    // Three carcasses against 2 positions, two of them weighed. Mode 0 then sees one piece and
    // mode 1 sees two, so the same address has room in one mode and is full in the other.
    const QList<int> carcasses = store(11, 3);
    const int weighing = b->weighing(carcasses[0]);
    b->weighing(carcasses[1]);
    // Pieces count from 30 days before the server's day, whatever the plant's day.
    db().exec(QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET DATA_ABATE = :dia"),
              {{QStringLiteral("dia"), DataHoraServidor(db()).date().startOfDay()}});
    // One unweighed carcass is what the other modes count.
    EXPECT_EQ(positions(11, false), std::nullopt);
    EXPECT_EQ(positions(11, false, 1),
              (station::AddressRefusal{
                  QStringLiteral("Operação não permitida! O Endereço \"END-11\" é do tipo "
                                 "Coletivo com Capacidade para 2 Peças, e já existem 2 Peças "
                                 "endereçadas!"),
                  true}));
    // Releasing one of the two weighings leaves one piece in 2 positions, so mode 1 accepts again.
    db().exec(QStringLiteral("UPDATE ZELTA_PEC.CARCACA_PESAGEM SET LIBERADO_SAIDA = 1 "
                             "WHERE ID_CARCACA_PESAGEM = :id"),
              {{QStringLiteral("id"), weighing}});
    EXPECT_EQ(positions(11, false, 1), std::nullopt);
}

TEST_P(StorageAddressTest, ProductsMixOnlyWhereTheAddressAllowsIt) {
    b->row(QStringLiteral("ZELTA_VEN.PRODUTO"), {{QStringLiteral("SEQUENCIAL_PRODUTO"), 1},
                                                 {QStringLiteral("CODIGO_PRODUTO"), "1001"},
                                                 {QStringLiteral("DESCRICAO"), "CARCACA BOI"}});
    b->row(QStringLiteral("ZELTA_VEN.PRODUTO"), {{QStringLiteral("SEQUENCIAL_PRODUTO"), 2},
                                                 {QStringLiteral("CODIGO_PRODUTO"), "1002"},
                                                 {QStringLiteral("DESCRICAO"), "CARCACA VACA"}});
    const int boi = b->species(QStringLiteral("BOI"), QStringLiteral("M"),
                               {{QStringLiteral("SEQUENCIAL_PRODUTO"), 1}});
    const int vaca = b->species(QStringLiteral("VACA"), QStringLiteral("F"),
                                {{QStringLiteral("SEQUENCIAL_PRODUTO"), 2}});
    // Has no product linked, which leads to a refusal of its own, whatever the address allows.
    const int semProduto = b->species(QStringLiteral("BUFALO"));
    chamber(1, 100);
    address(11, 1, {{QStringLiteral("PERMITE_MISTURAR_PRODUTOS"), 0}});
    address(12, 1);  // null: mixing allowed
    store(11, 2, 0, {{QStringLiteral("ID_ESPECIE"), boi}});
    store(12, 2, 0, {{QStringLiteral("ID_ESPECIE"), boi}});
    // The address is searched for other products only when the species has one. Without a product
    // there is nothing to compare, and productRefusal answers from the missing product alone.
    const auto refusal = [this](int endereco, int especie) {
        const auto produto = station::speciesProduct(db(), especie);
        return station::productRefusal(
            produto, produto && produto->produto != 0
                         ? station::otherProductStored(db(), endereco, produto->produto, false)
                         : std::nullopt);
    };
    // The same product may join its own kind in address 11 even though mixing is forbidden there.
    EXPECT_EQ(refusal(11, boi), std::nullopt);
    EXPECT_EQ(refusal(12, vaca), std::nullopt);
    EXPECT_EQ(refusal(11, vaca),
              station::AddressRefusal{QStringLiteral(
                  "Já existem 2 Peças do Produto 1001 - CARCACA BOI\r  endereçadas neste "
                  "endereço, e não é permitido misturar Produtos! Por favor, verifique!")});
    // Address 12 allows mixing, yet the species without a product is refused: mixing rights do not
    // make up for a missing product.
    EXPECT_EQ(refusal(12, semProduto),
              station::AddressRefusal{
                  QStringLiteral("Produto não parametrizado na Espécie de Gado %1 - BUFALO\r! Por "
                                 "favor, verifique!")
                      .arg(semProduto)});
}

// Under per-half work a weighed carcass still hangs in the weighing's address until that half
// has its weight: only the halves without one count, whatever the rail held before.
TEST_P(StorageAddressTest, UnderPerHalfWorkTheHalvesWaitingForTheirWeightHoldTheAddress) {
    b->row(QStringLiteral("ZELTA_VEN.PRODUTO"), {{QStringLiteral("SEQUENCIAL_PRODUTO"), 1},
                                                 {QStringLiteral("CODIGO_PRODUTO"), "1001"},
                                                 {QStringLiteral("DESCRICAO"), "CARCACA BOI"}});
    const int boi = b->species(QStringLiteral("BOI"), QStringLiteral("M"),
                               {{QStringLiteral("SEQUENCIAL_PRODUTO"), 1}});
    chamber(1, 100);
    address(11, 1, {{QStringLiteral("PERMITE_MISTURAR_PRODUTOS"), 0}});
    // The address is set on the weighing and not on the carcass, so whatever is found in address
    // 11 comes from the weighing's row.
    const auto weighed = [this, boi](const QVariant& peso1, const QVariant& peso2) {
        const int carcass = b->carcass(++sequence_, {{QStringLiteral("CLASSIFICADO"), 1},
                                                     {QStringLiteral("CLASSIFICADO_BANDA_B"), 1}});
        b->weighing(carcass, {{QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), 11},
                              {QStringLiteral("ID_ESPECIE_GADO"), boi},
                              {QStringLiteral("PESO1"), peso1},
                              {QStringLiteral("PESO2"), peso2}});
    };
    weighed(120.5, 118.5);       // both halves weighed out: gone from the rail
    weighed(QVariant(), 118.5);  // half A still hanging
    weighed(0, QVariant());      // both halves still hanging
    // Product 2 only has to differ from the stored product 1, so that everything hanging in the
    // address counts as another product.
    const auto stored = [this](bool porBanda) {
        return station::otherProductStored(db(), 11, 2, porBanda);
    };
    const std::optional<station::StoredProduct> porMetade = stored(true);
    ASSERT_TRUE(porMetade);
    // The three carcasses give 0, 1 and 2 waiting halves. A weight of 0 counts as not weighed,
    // just like null; otherwise the total would be 2.
    EXPECT_DOUBLE_EQ(porMetade->quantidade, 3);
    EXPECT_EQ(porMetade->codigo, QStringLiteral("1001"));
    // By whole carcass a weighed carcass has left the address.
    EXPECT_EQ(stored(false), std::nullopt);
}

// A save counts its chamber's places only after taking the chamber: a second station storing
// into the same chamber meanwhile waits for the first save to end, and takes it after.
TEST_P(StorageAddressTest, ASecondSaveIntoTheChamberWaitsUntilTheFirstHasEnded) {
    chamber(1, 100);
    address(11, 1);
    address(12, 1);
    // A second connection to the same plant, since two transactions on one connection could not
    // block each other.
    TGlobal_Library other(QStringLiteral("outra-estacao"));
    other.connectFromHostText(plant().connectionText());
    db::Database& second = other.DBXConnection;
    // Waiting a moment only, so the test sees the wait end in a refusal.
    second.exec(GetParam() == TestBackend::Sqlite ? QStringLiteral("PRAGMA busy_timeout = 300")
                                                  : QStringLiteral("SET lock_timeout = 300"));
    {
        // The inner scope ends both transactions before the next attempt. The second one needs
        // ending too: PostgreSQL refuses further statements in a transaction after one has failed.
        db::Transaction first(db());
        station::lockChamberOf(db(), 11);
        db::Transaction waiting(second);
        // Address 12 is a different address of the same chamber, so the refusal shows that the
        // chamber is what gets locked.
        EXPECT_THROW(station::lockChamberOf(second, 12), db::DbError);
    }
    db::Transaction after(second);
    EXPECT_NO_THROW(station::lockChamberOf(second, 12));
}

TEST_P(StorageAddressTest, ABlockedAddressNamesItsLatestReason) {
    chamber(1, 100);
    // The block is read from the address's SITUACAO. Address 12 has a blocking row in its history
    // but no such state, and passes.
    address(11, 1, {{QStringLiteral("SITUACAO"), QStringLiteral("B")}});
    address(12, 1);  // blocked once, released since
    for (const auto& [id, motivo] : {std::pair{1, "LIMPEZA"}, {2, "MANUTENCAO"}})
        b->row(QStringLiteral("ZELTA_MAT.MOTIVO_BLOQUEIO_ENDERECO"),
               {{QStringLiteral("ID_MOTIVO_BLOQUEIO_ENDERECO"), id},
                {QStringLiteral("DESCRICAO"), motivo}});
    int historico = 0;
    // Address 11 was blocked for reason 1 two days ago and for reason 2 yesterday, so the message
    // has to name reason 2, MANUTENCAO.
    for (const auto& [endereco, motivo, dias] : {std::tuple{11, 1, -2}, {11, 2, -1}, {12, 1, -1}})
        b->row(QStringLiteral("ZELTA_MAT.HISTORICO_BLOQUEIO_ENDERECO"),
               {{QStringLiteral("ID_HISTORICO_BLOQUEIO_ENDERECO"), ++historico},
                {QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), endereco},
                {QStringLiteral("ID_MOTIVO_BLOQUEIO_ENDERECO"), motivo},
                {QStringLiteral("TIPO"), QStringLiteral("B")},
                {QStringLiteral("DATA"), day().addDays(dias).startOfDay()}});
    RecordingView view;
    StationContext ctx(db());
    // The one recording view fills all three roles, so a message is caught whichever way it is
    // sent.
    StationMessages messages(view, view, view);
    AddressChecks checks(ctx, messages);
    EXPECT_TRUE(checks.notBlocked(12));
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(checks.notBlocked(11));
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages.front().kind, QStringLiteral("panel"));
    EXPECT_EQ(view.messages.front().text,
              QStringLiteral("Endereço não pode ser utilizado porque ele está bloqueado \rpelo "
                             "Motivo: \"MANUTENCAO\" !"));
}

// The chamber's destination against the carcass stored in it: destinations EU (best), CHINA and
// MI (worst); the address already holds halves of the day with their final destinations.
class ChamberDestinationTest : public StorageAddressTest {
  protected:
    void SetUp() override {
        StorageAddressTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The id doubles as the priority, and a lower number is the better destination: EU 1,
        // CHINA 2, MI 3. The tests pass these numbers to half().
        int id = 0;
        for (const char* sigla : {"EU", "CHINA", "MI"}) {
            ++id;
            b->row(QStringLiteral("ZELTA_PEC.DESTINO_ABATE"),
                   {{QStringLiteral("ID_DESTINO_ABATE"), id},
                    {QStringLiteral("SIGLA"), sigla},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("MERCADO %1").arg(sigla)},
                    {QStringLiteral("PRIORIDADE"), id},
                    {QStringLiteral("TIPO_DESTINO"), QStringLiteral("P")},
                    {QStringLiteral("ATIVO"), 1}});
        }
        chamber(1, 100);
        address(11, 1);
        // The check runs while the address drop-down is on screen.
        view.setVisible(StationControl::AddressList, true);
        ctx = std::make_unique<StationContext>(plant().owner());
        ctx->dataAbate = day().startOfDay();
        // Takes the place of the operator choosing reasons: it records what was asked and gives
        // one reason or none. reasonGiven is read at each call, so a test can change it between
        // two questions.
        check = std::make_unique<ChamberDestinationCheck>(
            *ctx, view, messages, [this](const DowngradeReasons& d) {
                asked.push_back(d);
                return reasonGiven ? QStringList{QStringLiteral("HEMAT")} : QStringList();
            });
    }
    // A half of the day in address 11 with that final destination; returns the record.
    int half(int destino, bool bandaB = false) {
        // Address and final destination have to go into the columns of the same half, or the check
        // would find a half without its destination.
        Columns c{{bandaB ? QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B")
                          : QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
                   11},
                  {bandaB ? QStringLiteral("PROCEDENCIA_CLASSFINAL_B")
                          : QStringLiteral("PROCEDENCIA_CLASSFINAL"),
                   destino}};
        return b->carcass(++sequence_, c);
    }
    // The question the half raises, asked: true when it raises none or the operator went on
    // with a reason.
    bool fits(int registro, station::Band banda = station::Band(station::Band::A)) {
        // question() works out whether there is anything to ask and ask() puts it to the operator.
        // An empty list of reasons counts as a refusal, whether the operator said no or gave no
        // reason.
        const std::optional<ChamberQuestion> q = check->question(registro, 11, banda);
        return !q || !check->ask(*q).isEmpty();
    }

    std::unique_ptr<StationContext> ctx;
    RecordingView view;
    StationMessages messages{view, view, view};
    std::vector<DowngradeReasons> asked;
    bool reasonGiven = true;
    // Declared last, so it is destroyed before the context, view and messages it was built with.
    std::unique_ptr<ChamberDestinationCheck> check;
};

TEST_P(ChamberDestinationTest, TheOnlyHalfInTheAddressAsksNothing) {
    // Even the worst destination raises nothing here, because no other half in the chamber sets a
    // better one.
    EXPECT_TRUE(fits(half(3)));
    EXPECT_TRUE(view.questions.isEmpty());
}

TEST_P(ChamberDestinationTest, AWorseHalfAsksToDowngradeTheChamberAndItsReasons) {
    // An A half and a B half of two different carcasses, both EU, set the chamber's destination;
    // the CHINA half then falls below it.
    half(1);
    half(1, true);
    const int pior = half(2);
    const QString pergunta = QStringLiteral(
        "Produto não atende requisitos do destino definido para esta câmara ( MERCADO EU  ). "
        "\rTodos os produtos endereçados nesta câmara serão desclassificados ( MERCADO CHINA "
        "),\r deseja continuar?");

    // The answer the view gives to the next question. A no puts the focus back on the address list
    // and never reaches the reasons.
    view.confirmations = {false};
    EXPECT_FALSE(fits(pior));
    EXPECT_EQ(view.questions, QStringList{pergunta});
    EXPECT_EQ(view.focusedControl, StationControl::AddressList);
    EXPECT_TRUE(asked.empty());

    view.confirmations = {true};
    EXPECT_TRUE(fits(pior));
    ASSERT_EQ(asked.size(), 1u);
    // The reasons that downgrade the destinations just above the chamber's new one.
    EXPECT_DOUBLE_EQ(asked[0].prioridade, 1);
    // The chamber would go down to CHINA, priority 2, so the reasons asked for are those of the
    // level just above it, priority 1, which is EU.
    EXPECT_EQ(asked[0].siglaDestino, QStringLiteral("EU"));
    EXPECT_EQ(asked[0].siglaMenorPrioridade, QStringLiteral("EU"));

    view.confirmations = {true};
    // The operator agrees but gives no reason, and the half is still refused: agreement alone is
    // not enough.
    reasonGiven = false;
    EXPECT_FALSE(fits(pior));
}

TEST_P(ChamberDestinationTest, AHalfBetterThanTheChamberIsToldItGoesDown) {
    // The chamber stands at CHINA and the new half at EU. Here the half is downgraded and not the
    // chamber, so the question has another text, while the reasons asked for are again those of
    // EU.
    half(2);
    const int melhor = half(1);
    view.confirmations = {true};
    EXPECT_TRUE(fits(melhor));
    EXPECT_EQ(view.questions,
              QStringList{QStringLiteral(
                  "Produto habilitado para MERCADO EU, não atende requisitos do destino para esta "
                  "câmara \rEste produto será desclassificado ( MERCADO CHINA ),  deseja "
                  "continuar?")});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_DOUBLE_EQ(asked[0].prioridade, 1);
    EXPECT_EQ(asked[0].siglaDestino, QStringLiteral("EU"));
}

TEST_P(ChamberDestinationTest, AChamberNotReleasedIsOnlyAWarning) {
    // Closed on its latest earlier day, which would keep the chamber's addresses off the offered
    // list. The destination check only warns, and the half, alone in the chamber, is accepted.
    release(1, day().addDays(-1), 0);
    EXPECT_TRUE(fits(half(1)));
    EXPECT_EQ(view.lastMessage(), QStringLiteral("Atenção! Câmara não esta liberada no Sistema"));
}

// Parameterized tests run only for a fixture that is instantiated, and the derived fixture does
// not inherit this from its base, so each needs its own line.
INSTANTIATE_ON_BOTH_BACKENDS(StorageAddressTest);
INSTANTIATE_ON_BOTH_BACKENDS(ChamberDestinationTest);

}  // namespace
