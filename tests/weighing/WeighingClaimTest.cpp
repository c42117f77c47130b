// Two weighing stations on one lot: each weighing is claimed once and each record linked once,
// and a weighing another station takes while this one saves ends in a message with nothing
// stored. The other station is a second connection on a thread of the test, or two station
// processes.
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>
#include <atomic>
#include <future>
#include <thread>

#include "WeighingFixture.h"
#include "db/Database.h"
#include "weighing/WeighingQueries.h"
#include "weighing/WeighingSave.h"

namespace {

class WeighingClaimTest : public WeighingTest {
  protected:
    // A connection of its own, as another station's, opened on the calling thread.
    std::unique_ptr<db::Database> otherStation() {
        auto d = std::make_unique<db::Database>(QStringLiteral("outra-estacao-") +
                                                QUuid::createUuid().toString(QUuid::Id128));
        d->setParams(c().params());
        d->setAfterConnect(c().afterConnect());
        d->open();
        return d;
    }
};

TEST_P(WeighingClaimTest, TwoStationsReadingOneLotClaimEachWeighingOnce) {
    constexpr int kCarcasses = 20;
    for (int s = 1; s <= kCarcasses; ++s) {
        carcass(s);
        weighed();
    }
    // Both stations read every badge, one from the front of the lot and one from its back, so
    // they meet in the middle and race for the same records and weighings.
    const auto readLot = [this](bool fromTheBack) {
        int saved = 0;
        auto d = otherStation();
        for (int i = 0; i < kCarcasses; ++i) {
            const int s = fromTheBack ? kCarcasses - i : i + 1;
            const auto registro = weighing::findRecord(
                *d, QStringLiteral("%1").arg(s, 4, 10, QLatin1Char('0')), kToday, 1);
            if (!registro)
                continue;
            weighing::WeighingSaveInput in;
            in.idRegistroAbate = registro->idRegistroAbate;
            in.idLoteAbate = registro->idLoteAbate;
            in.especie = registro->especie;
            in.empresa = 1;
            in.estacao = kStation;
            if (weighing::saveWeighing(*d, in).outcome ==
                weighing::WeighingSaveResult::Outcome::Saved)
                ++saved;
        }
        return saved;
    };
    auto front = std::async(std::launch::async, readLot, false);
    auto back = std::async(std::launch::async, readLot, true);
    const int savedFront = front.get();
    const int savedBack = back.get();

    EXPECT_EQ(savedFront + savedBack, kCarcasses);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE CLASSIFICADO = 1"),
              kCarcasses);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT ID_CARCACA_PESAGEM) FROM ZELTA_PEC.REGISTRO_ABATE "
                    "WHERE ID_CARCACA_PESAGEM IS NOT NULL"),
              kCarcasses);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE ID_CARCACA_PESAGEM IS "
                    "NOT NULL"),
              kCarcasses);
}

TEST_P(WeighingClaimTest, AWeighingTakenByAnotherStationDuringTheSaveStoresNothing) {
    carcass(1);
    carcass(2);
    const int w = weighed();
    startWeighing();
    view.setChecked(StationControl::AutoPrintBox, false);
    read(QStringLiteral("0001"));
    ASSERT_TRUE(weighingStation->identification().inHand().has_value());

    // The other station is in the middle of its save of carcass 2 with the lot's one weighing
    // when this operator presses F9; it commits a moment later.
    std::promise<void> holding;
    std::thread other([&] {
        auto d = otherStation();
        {
            db::Transaction t(*d);
            d->exec(
                QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_CARCACA_PESAGEM = "
                               ":w, CLASSIFICADO = 1, IMPRIMIU = 1 WHERE ID_REGISTRO_ABATE = 2"),
                {{QStringLiteral("w"), w}});
            if (d->backend() == db::Backend::Postgres)
                d->exec(QStringLiteral("SELECT 1 FROM ZELTA_PEC.CARCACA_PESAGEM WHERE "
                                       "ID_CARCACA_PESAGEM = :w FOR UPDATE"),
                        {{QStringLiteral("w"), w}});
            holding.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            t.commit();
        }
    });
    holding.get_future().wait();
    pressF9();
    other.join();

    // PostgreSQL waited on the weighing's lock and found it taken; SQLite waited on the
    // other save's write lock and then found no weighing left.
    ASSERT_EQ(view.messages.size(), 1u);
    const QString texto = view.messages.back().text;
    EXPECT_TRUE(texto.contains(QStringLiteral("outra estação")) ||
                texto == QStringLiteral("Não existe pesagem para relacionar o crachá! "))
        << texto.toStdString();
    EXPECT_TRUE(recordColumn("CLASSIFICADO", 1).isNull());
    EXPECT_TRUE(recordColumn("IMPRIMIU", 1).isNull());
    EXPECT_TRUE(recordColumn("ID_CARCACA_PESAGEM", 1).isNull());
    EXPECT_EQ(recordColumn("ID_CARCACA_PESAGEM", 2).toInt(), w);
    EXPECT_EQ(recordColumn("CLASSIFICADO", 2).toInt(), 1);
    EXPECT_TRUE(labels().isEmpty());
}

// The same race between two station processes, each with its reader, its printer and its
// questions, from badge to label.
TEST_P(WeighingClaimTest, TwoStationProcessesReadingOneLotClaimAndPrintEachCarcassOnce) {
    constexpr int kCarcasses = 40;
    for (int s = 1; s <= kCarcasses; ++s) {
        carcass(s);
        weighed();
    }
    QTemporaryDir printers;
    const QString go = printers.filePath(QStringLiteral("go"));
    std::vector<std::unique_ptr<QProcess>> stations;
    for (const auto& [first, last] : {std::pair{1, kCarcasses}, std::pair{kCarcasses, 1}}) {
        auto& p = stations.emplace_back(std::make_unique<QProcess>());
        p->start(QStringLiteral(WEIGHING_CHILD_PATH),
                 {QString::number(first), QString::number(last),
                  printers.filePath(QStringLiteral("lpt1-%1.txt").arg(stations.size())), go});
        ASSERT_TRUE(p->waitForStarted(10000));
        p->write(plant().connectionText().toUtf8());
        p->closeWriteChannel();
    }
    // Both started up: they read from here on at the same time.
    QStringList outputs;
    for (auto& p : stations) {
        while (!p->canReadLine())
            ASSERT_TRUE(p->waitForReadyRead(60000)) << p->readAllStandardError().toStdString();
        QString started;
        while (p->canReadLine() && !started.endsWith(QLatin1String("PRONTO\n")))
            started += QString::fromUtf8(p->readLine());
        ASSERT_TRUE(started.endsWith(QLatin1String("PRONTO\n"))) << started.toStdString();
        EXPECT_FALSE(started.contains(QLatin1String("MENSAGEM"))) << started.toStdString();
    }
    QFile(go).open(QIODevice::WriteOnly);
    QSet<int> saved;
    for (auto& p : stations) {
        ASSERT_TRUE(p->waitForFinished(120000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        ASSERT_EQ(p->exitCode(), 0) << out.toStdString() << p->readAllStandardError().toStdString();
        int own = 0;
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!line.startsWith(QLatin1String("SALVO ")))
                continue;
            const int s = line.mid(6).toInt();
            EXPECT_FALSE(saved.contains(s)) << "saved by both stations: " << s;
            saved.insert(s);
            ++own;
        }
        EXPECT_GT(own, 0) << out.toStdString();
    }
    EXPECT_EQ(saved.size(), kCarcasses);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE CLASSIFICADO = 1 AND "
                    "IMPRIMIU = 1"),
              kCarcasses);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT ID_CARCACA_PESAGEM) FROM ZELTA_PEC.REGISTRO_ABATE"),
              kCarcasses);
    // Each carcass's six labels (three pieces of each half) came out once, of one printer.
    QString printed;
    for (int n : {1, 2}) {
        QFile f(printers.filePath(QStringLiteral("lpt1-%1.txt").arg(n)));
        if (f.open(QIODevice::ReadOnly))
            printed += QString::fromUtf8(f.readAll());
    }
    for (int s = 1; s <= kCarcasses; ++s) {
        const QString badge =
            QStringLiteral("CRACHA: %1/%2 ").arg(s, 4, 10, QLatin1Char('0')).arg(s);
        EXPECT_EQ(printed.count(badge), 6) << badge.toStdString();
    }
}

INSTANTIATE_ON_BOTH_BACKENDS(WeighingClaimTest);

}  // namespace
