// The lists the station shows beside the carcass in hand, kept from what its saves stored and
// read again off the line's path: through a mixed shift (saves, a refusal, another station's
// saves on the same lot, a reversal) they always equal a fresh read of the day.
#include <sstream>

#include "StationFixture.h"
#include "station/DayListsReader.h"

namespace {

std::string describe(const station::DayLists& l) {
    std::ostringstream out;
    const auto counts = [&](const char* name, const QList<LotCount>& groups) {
        out << name << ":";
        for (const LotCount& g : groups)
            out << " " << g.lote << "/" << g.especie.toStdString() << "=" << g.quantidade;
        out << "\n";
    };
    out << "por lote " << l.porLote << "\n";
    counts("classificados", l.lotes.classificados);
    counts("a classificar", l.lotes.aClassificar);
    out << "ultima " << (l.ultimaSequencia ? *l.ultimaSequencia : -1) << "\nrecentes:";
    for (const RecentCarcass& r : l.recentes)
        out << " " << r.sequencia << r.banda.text().toStdString() << "@" << r.hora.toStdString()
            << "/" << r.habilitacao.toStdString();
    return out.str();
}

class StationDayListsTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const int mi = build->typification(QStringLiteral("MERCADO INTERNO"));
        // Carcass 60 was classified at seven; it gives the station its defaults.
        build->weighing(
            classified(60, at(7, 0),
                       {{"ID_TIPIFICACAO", mi},
                        {"ID_QUALIDADE", build->quality(QStringLiteral("MEDIANA"))},
                        {"ID_TIPIFICACAO_CARCACA", build->conformation(QStringLiteral("CONVEXA"))},
                        {"ID_IDADE", build->age(QStringLiteral("2 DENTES"), 13, 24)}}),
            {{"ID_LOTE_ABATE", lot}});
        // Carcasses 61 to 65 wait; the scale weighed four of them, so the last one classified
        // goes unweighed and into the recent list. A bull among them is a group of its own.
        const int touro = build->species(QStringLiteral("TOURO"));
        build->purchased(lot, touro);
        for (int s = 61; s <= 65; ++s) {
            carcass(s, s == 63 ? Columns{{"ID_ESPECIE", touro}} : Columns{});
            if (s < 65)
                build->lotWeighing(lot, {{"ID_CARCACA_PESAGEM", s}});
        }
    }

    QString badge(int sequence, const char* half) const {
        return QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0')) +
               kToday.toString(QStringLiteral("ddMMyyyy")) + QLatin1String(half);
    }
    void read(const QString& text) {
        view.focusedControl = StationControl::BadgeField;
        station->serialPacket(text);
    }
    // Another station classifies half A of carcass `sequence` with its weighing, now.
    void otherStationClassifies(int sequence) {
        exec(QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET CLASSIFICADO = 1, "
                            "ULTIMA_BANDA_CLASSIFICADA = 'A', ULTIMO_PONTO_ATUALIZADO = 'FIN', "
                            "ID_CARCACA_PESAGEM = %1 WHERE SEQUENCIA_ABATE = %1 "
                            "AND DATA_ABATE = :dia")
                 .arg(sequence));
    }

    station::DayLists shown() const {
        station::DayLists l;
        l.porLote = view.isVisible(StationControl::ListPanel);
        l.lotes = {view.classified, view.toClassify};
        bool ok = false;
        const int last = view.text(StationControl::LastSequence).toInt(&ok);
        if (ok)
            l.ultimaSequencia = last;
        l.recentes = view.recent;
        return l;
    }
    void expectTheDay(const char* when) {
        const station::DayLists fresh =
            station::readDayLists(plant().owner(), {1, kToday, false, true});
        EXPECT_EQ(shown(), fresh) << when << "\nshown:\n"
                                  << describe(shown()) << "\nthe day:\n"
                                  << describe(fresh);
    }
};

TEST_P(StationDayListsTest, TheListsShownAlwaysEqualTheDayThroughAMixedShift) {
    start(Saves::Stored);
    expectTheDay("at start-up");

    // This station's saves change the lists at once, before any read of the day comes back.
    read(badge(61, "A"));
    expectTheDay("after half A of 61");
    read(badge(61, "B"));
    expectTheDay("after half B of 61");

    // A refusal changes nothing.
    read(QStringLiteral("0062") + kToday.addDays(-1).toString(QStringLiteral("ddMMyyyy")) +
         QStringLiteral("A"));
    ASSERT_EQ(view.messages.size(), 1u);
    expectTheDay("after a refusal");
    settleLists();
    expectTheDay("after the read behind the refusal");

    // Another station's save shows at the next tick of the list timer.
    otherStationClassifies(62);
    station->timerFired(StationTimer::ListRefresh);
    settleLists();
    expectTheDay("after another station's save");

    // The bull moves from its own group; with the lot's weighings taken, 65 goes unweighed.
    read(badge(63, "A"));
    expectTheDay("after half A of the bull");
    otherStationClassifies(64);
    station->timerFired(StationTimer::ListRefresh);
    settleLists();
    expectTheDay("after another station's second save");
    read(badge(65, "A"));
    expectTheDay("after an unweighed half");
    settleLists();
    expectTheDay("after the read behind it");

    // The reversal undoes the newest half of the recent list.
    view.confirmations = {true};
    station->buttonPressed(StationButton::Reversal);
    expectTheDay("after the reversal");
    settleLists();
    expectTheDay("at the end");
    // Nothing but the refusal was said: every save went through.
    EXPECT_EQ(view.messages.size(), 1u) << view.lastMessage().toStdString();
}

INSTANTIATE_ON_BOTH_BACKENDS(StationDayListsTest);

}  // namespace
