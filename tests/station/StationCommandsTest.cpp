// The station's keyboard and reader commands: function keys, command codes typed by a keyboard
// reader, the band and the quality occurrences, and the date change.
#include <optional>

#include "StationFixture.h"

namespace {

class StationCommandsTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The quality occurrences the reader's codes name (the company notes occurrences).
        build->occurrence(QStringLiteral("01"), QStringLiteral("HEMATOMA"));
        build->occurrence(QStringLiteral("02"), QStringLiteral("CONTAMINACAO GASTRICA"));
        build->occurrence(QStringLiteral("03"), QStringLiteral("ABSCESSO VACINAL"));
    }
    static StationKey key(int k, bool ctrl = false, bool shift = false, bool alt = false) {
        StationKey s;
        s.key = k;
        s.ctrl = ctrl;
        s.shift = shift;
        s.alt = alt;
        return s;
    }
    void setParameter(const QString& assignment) {
        plant().owner().exec(QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET ") + assignment);
    }
    // The occurrences noted so far, as "band:code".
    QStringList occurrences() const {
        QStringList rows;
        for (const PendingOccurrence& o : view.occurrences)
            rows << o.banda.text() + QLatin1Char(':') + o.codigo;
        return rows;
    }
};

TEST_P(StationCommandsTest, ReaderCodeSelectsADestinationInOneScan) {
    // 1234 also begins with 123; the partial match takes the first in the list (by name).
    build->typification(QStringLiteral("COTA HILTON"), {{"ID_TIPIFICACAO_GADO", 12}});
    build->typification(QStringLiteral("DESTINO 123"), {{"ID_TIPIFICACAO_GADO", 123}});
    build->typification(QStringLiteral("DESTINO 1234"), {{"ID_TIPIFICACAO_GADO", 1234}});
    start();
    view.setVisible(StationControl::GenderList, true);
    EXPECT_TRUE(typeKeys(QStringLiteral("xF6123")));
    EXPECT_TRUE(view.isVisible(StationControl::DestinationList));
    // Chosen in one scan: the next scan is the carcass's badge.
    EXPECT_EQ(view.focused(), StationControl::BadgeField);
    EXPECT_EQ(station->parts().dropDowns.choices().destinos.key().toInt(), 123);
    EXPECT_EQ(view.text(StationControl::DestinationText), QStringLiteral("DESTINO 123"));
    EXPECT_EQ(view.listRows.value(int(StationControl::DestinationList)),
              station->parts().dropDowns.choices().destinos.current());
    EXPECT_FALSE(view.isVisible(StationControl::GenderList));
    EXPECT_TRUE(station->parts().capture.buffer().isEmpty());
    EXPECT_TRUE(view.messages.empty()) << view.lastMessage().toStdString();
}

TEST_P(StationCommandsTest, FunctionKeysTheCompanyTurnsOff) {
    struct Case {
        const char* assignment;
        int key;
        bool swallowed;
        StationControl list;
        bool shown;
    };
    const Case cases[] = {
        // The grading service chooses the quality: F8 has nothing to open.
        {"UTILIZA_CLASS_AUTO_CARCACA = 2", Qt::Key_F8, true, StationControl::QualityList, false},
        {"UTILIZA_CLASS_AUTO_CARCACA = 0", Qt::Key_F8, true, StationControl::QualityList, true},
        // Without the age panel F10 is left to the focused control.
        {"INFORMAR_IDADE_CLASSIF_FINAL = 0", Qt::Key_F10, false, StationControl::AgeList, false},
        {"INFORMAR_IDADE_CLASSIF_FINAL = 1", Qt::Key_F10, true, StationControl::AgeList, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        setParameter(QString::fromLatin1(c.assignment));
        restart();
        EXPECT_EQ(station->keyPressed(key(c.key)), c.swallowed);
        EXPECT_EQ(view.isVisible(c.list), c.shown);
        EXPECT_EQ(view.focused(), c.shown ? c.list : StationControl::BadgeField);
    }
}

TEST_P(StationCommandsTest, F12FocusesTheBandBoxAndWithAltTheOccurrenceList) {
    start();
    EXPECT_TRUE(station->keyPressed(key(Qt::Key_F12)));
    EXPECT_EQ(view.focused(), StationControl::BandBox);
    view.focus(StationControl::BadgeField);
    EXPECT_TRUE(station->keyPressed(key(Qt::Key_F12, false, false, true)));
    EXPECT_EQ(view.focused(), StationControl::OccurrenceList);
}

TEST_P(StationCommandsTest, BandCodeChoosesTheBandOrFallsBackToA) {
    start();
    const std::pair<QString, QString> steps[] = {
        {QStringLiteral("XF12-B"), QStringLiteral("B")},
        {QStringLiteral("XF12-ZZ"), QStringLiteral("A")},
        {QStringLiteral("XF12-AB"), QStringLiteral("AB")},
        {QStringLiteral("XF12"), QStringLiteral("A")},
        {QStringLiteral("xf12-b"), QStringLiteral("B")},
    };
    for (const auto& [code, band] : steps) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_TRUE(typeKeys(code));
        EXPECT_EQ(station->parts().occurrences.banda().text(), band);
        EXPECT_EQ(view.text(StationControl::BandBox), band);
        EXPECT_EQ(view.focused(), StationControl::BandBox);
    }
}

TEST_P(StationCommandsTest, OccurrenceIsNotedOncePerBand) {
    start();
    EXPECT_TRUE(typeKeys(QStringLiteral("XALT+F12-01")));
    EXPECT_EQ(occurrences(), QStringList{QStringLiteral("A:01")});
    EXPECT_EQ(view.focused(), StationControl::BadgeField);

    EXPECT_TRUE(typeKeys(QStringLiteral("XALT+F12-01")));
    EXPECT_EQ(occurrences(), QStringList{QStringLiteral("A:01")});
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages.front().kind, QStringLiteral("large"));
    EXPECT_EQ(view.messages.front().fontSize, 10);
    EXPECT_EQ(view.messages.front().text,
              QStringLiteral("Operação não permitida! Já adicionado a ocorrência 01 para a banda "
                             "A. Por favor verifique. "));

    EXPECT_TRUE(typeKeys(QStringLiteral("XF12-B")));
    EXPECT_TRUE(typeKeys(QStringLiteral("XALT+F12-01")));
    EXPECT_EQ(occurrences(), (QStringList{QStringLiteral("A:01"), QStringLiteral("B:01")}));
    EXPECT_EQ(station->parts().carcass.ocorrencias.size(), 2);
    EXPECT_EQ(view.messages.size(), 1u);
}

TEST_P(StationCommandsTest, DeleteModeRemovesTheScannedOccurrenceAndEnds) {
    start();
    ASSERT_TRUE(typeKeys(QStringLiteral("XALT+F12-01")));
    ASSERT_TRUE(typeKeys(QStringLiteral("XALT+F12-02")));

    EXPECT_TRUE(typeKeys(QStringLiteral("XF12-EX")));
    EXPECT_TRUE(station->parts().occurrences.deleteMode());
    EXPECT_TRUE(view.deleteLook);
    EXPECT_TRUE(typeKeys(QStringLiteral("XALT+F12-01")));
    EXPECT_EQ(occurrences(), QStringList{QStringLiteral("A:02")});
    EXPECT_FALSE(station->parts().occurrences.deleteMode());
    EXPECT_FALSE(view.deleteLook);
    EXPECT_TRUE(view.messages.empty()) << view.lastMessage().toStdString();

    // Removing what is not there is refused, and ends delete mode all the same.
    EXPECT_TRUE(typeKeys(QStringLiteral("XF12-EX")));
    EXPECT_TRUE(typeKeys(QStringLiteral("XALT+F12-03")));
    EXPECT_EQ(occurrences(), QStringList{QStringLiteral("A:02")});
    EXPECT_FALSE(station->parts().occurrences.deleteMode());
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages.front().fontSize, 10);
    EXPECT_EQ(view.messages.front().text,
              QStringLiteral("Operação não permitida! Não localizado a Ocorrência 03 para a "
                             "banda A. Por favor verifique. "));

    EXPECT_TRUE(typeKeys(QStringLiteral("XF12-EX")));
    EXPECT_TRUE(typeKeys(QStringLiteral("XF12-C-EX")));
    EXPECT_FALSE(station->parts().occurrences.deleteMode());
    EXPECT_FALSE(view.deleteLook);
    EXPECT_TRUE(typeKeys(QStringLiteral("XALT+F12-03")));
    EXPECT_EQ(occurrences(), (QStringList{QStringLiteral("A:02"), QStringLiteral("A:03")}));
}

TEST_P(StationCommandsTest, UnknownOccurrenceCodeIsToldAndNothingIsNoted) {
    start();
    // Codes are texts: "1" is not occurrence "01".
    for (const QString& code : {QStringLiteral("77"), QStringLiteral("1"), QStringLiteral("01A")}) {
        SCOPED_TRACE(code.toStdString());
        view.messages.clear();
        EXPECT_TRUE(typeKeys(QStringLiteral("XALT+F12-") + code));
        EXPECT_TRUE(occurrences().isEmpty());
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages.front().kind, QStringLiteral("form"));
        EXPECT_EQ(view.messages.front().fontSize, 10);
        EXPECT_TRUE(view.messages.front().autoClosing);
        EXPECT_EQ(
            view.messages.front().text,
            QStringLiteral("Atenção! Código Ocorrência não localizado. Por vafor verifique."));
    }
}

TEST_P(StationCommandsTest, DateChangeSetsTheStationDateUsedByTheNextLookup) {
    start();
    const QDate before(2025, 1, 1);
    struct Case {
        std::optional<QString> answer;  // nothing: cancelled
        QDate date;
    };
    const Case cases[] = {
        {QStringLiteral("01/02/2025"), QDate(2025, 2, 1)},
        {QStringLiteral(" 01/02/2025 "), QDate(2025, 2, 1)},
        {QStringLiteral("abc"), kToday},  // not a date: the server's day
        {QStringLiteral("31/02/2025"), kToday},
        {QStringLiteral("  "), before},
        {std::nullopt, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("<cancelled>")).toStdString());
        station->parts().context.dataAbate = QDateTime(before, QTime(0, 0));
        view.textQuestions.clear();
        view.textAnswer = c.answer;
        EXPECT_TRUE(station->keyPressed(key(Qt::Key_D, true, true)));
        EXPECT_EQ(view.textQuestions,
                  QStringList{QStringLiteral("Alteração Data Abate|Data Abate:")});
        EXPECT_EQ(station->parts().context.dataAbate.date(), c.date);
        if (c.date != before) {
            EXPECT_EQ(view.text(StationControl::SlaughterDate),
                      c.date.toString(QStringLiteral("dd/MM/yyyy")));
        }
    }

    // Carcass 61 was slaughtered today, not on the day set by hand.
    carcass(61);
    view.textAnswer = QStringLiteral("01/02/2025");
    station->keyPressed(key(Qt::Key_D, true, true));
    typeBadge(QStringLiteral("61"));
    EXPECT_FALSE(station->parts().carcass.carregado);
    view.textAnswer = kToday.toString(QStringLiteral("dd/MM/yyyy"));
    station->keyPressed(key(Qt::Key_D, true, true));
    typeBadge(QStringLiteral("61"));
    EXPECT_EQ(loadedSequence(), 61);
}

TEST_P(StationCommandsTest, F4TogglesAutomaticPrinting) {
    carcass(61);
    start();
    ASSERT_TRUE(view.isChecked(StationControl::AutoPrintBox));
    EXPECT_TRUE(station->keyPressed(key(Qt::Key_F4)));
    EXPECT_FALSE(view.isChecked(StationControl::AutoPrintBox));
    EXPECT_TRUE(station->keyPressed(key(Qt::Key_F4)));
    EXPECT_TRUE(view.isChecked(StationControl::AutoPrintBox));
    // With the box off a read badge waits for the operator.
    station->keyPressed(key(Qt::Key_F4));
    typeBadge(QStringLiteral("61"));
    EXPECT_EQ(loadedSequence(), 61);
    EXPECT_EQ(saves, 0);
}

TEST_P(StationCommandsTest, DigitTypedElsewhereStartsABadge) {
    start();
    struct Case {
        QString text;
        bool toBadge;
    };
    const Case cases[] = {{QStringLiteral("5"), true}, {QStringLiteral("k"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        view.focusedControl = StationControl::GenderText;
        StationKey k = key(c.text.at(0).toUpper().unicode());
        k.text = c.text;
        // The key itself goes on to the control that has the focus then.
        EXPECT_FALSE(station->keyPressed(k));
        EXPECT_EQ(view.focused(),
                  c.toBadge ? StationControl::BadgeField : StationControl::GenderText);
    }
}

INSTANTIATE_ON_BOTH_BACKENDS(StationCommandsTest);

}  // namespace
