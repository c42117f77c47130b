// Finding the carcass a badge names: reader packets, typed badges, the badge field's guards and
// the manual-mode switch, on a small plant through a screen that only records.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <optional>

#include "StationFixture.h"
#include "db/Query.h"

namespace {

const QString kNotFound = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");

class StationIdentificationTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The day's carcasses: 12 classified on both halves, 61 to 63 waiting for the station.
        classified(12, at(7, 0));
        for (int sequence : {61, 62, 63})
            carcass(sequence);
    }
    // A badge label as the serial reader sends it: badge, date and, when given, the half.
    static QString label(int badge, const QDate& day, const QString& half = {}) {
        return QStringLiteral("%1").arg(badge, 4, 10, QLatin1Char('0')) +
               day.toString(QStringLiteral("ddMMyyyy")) + half;
    }
    int auditLines() { return scalar("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA").toInt(); }
    // Every slaughter record's classification, as one text: equal before and after means the
    // station wrote none of it.
    QString recordsSnapshot() {
        db::Query q(plant().owner());
        q.exec(QStringLiteral(
            "SELECT ID_REGISTRO_ABATE, CRACHA, CLASSIFICADO, CLASSIFICADO_BANDA_B, "
            "ID_TIPIFICACAO, ID_TIPIFICACAO_B, ID_QUALIDADE, ID_QUALIDADE_B, ID_ESPECIE, "
            "ID_IDADE, DATA_CLASSIFICACAO, DATA_CLASS_BANDA_B, ID_ENDERECO_ALMOXARIFADO "
            "FROM ZELTA_PEC.REGISTRO_ABATE ORDER BY ID_REGISTRO_ABATE"));
        QStringList rows;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.columnCount(); ++i)
                row << q.value(i).toString();
            rows << row.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }
    void setParameter(const QString& assignment) {
        plant().owner().exec(QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET ") + assignment);
    }
    void setReaderType(const QString& type) {
        plant().owner().exec(
            QStringLiteral("UPDATE ZELTA_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = :t "
                           "WHERE ESTACAO = :estacao"),
            {{QStringLiteral("t"), type}, {QStringLiteral("estacao"), kStation}});
    }
    void setRecord(int sequence, const QString& assignment) {
        plant().owner().exec(QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET ") + assignment +
                                 QStringLiteral(" WHERE SEQUENCIA_ABATE = :s AND DATA_ABATE = :d"),
                             {{QStringLiteral("s"), sequence},
                              {QStringLiteral("d"), QDateTime(kToday, QTime(0, 0))}});
    }
};

TEST_P(StationIdentificationTest, LabelOfTodayLoadsTheRecordForItsHalfAndSaves) {
    start();
    ASSERT_EQ(view.focused(), StationControl::BadgeField);
    const QString day = kToday.toString(QStringLiteral("ddMMyyyy"));
    struct Case {
        QString packet;
        QString kept;
        QString banda;
    };
    const Case cases[] = {
        {label(61, kToday, QStringLiteral("A")), label(61, kToday, QStringLiteral("A")),
         QStringLiteral("A")},
        // Separators a reader adds around the date are noise.
        {QStringLiteral("0061/") + day + QStringLiteral("-B"),
         QStringLiteral("0061") + day + QStringLiteral("B"), QStringLiteral("B")},
        {QStringLiteral("\x02") + label(62, kToday) + QStringLiteral("\r"), label(62, kToday),
         QStringLiteral("AB")},
    };
    int expectedSaves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packet.toStdString());
        station->serialPacket(c.packet);
        EXPECT_EQ(loadedSequence(), c.kept.left(4).toInt());
        EXPECT_TRUE(station->parts().carcass.emEdicao);
        EXPECT_EQ(station->parts().carcass.banda.text(), c.banda);
        EXPECT_EQ(view.text(StationControl::BadgeField), c.kept);
        EXPECT_EQ(view.text(StationControl::SlaughterSequence),
                  QString::number(c.kept.left(4).toInt()));
        EXPECT_EQ(saves, ++expectedSaves);  // automatic printing, gender not confirmed here
        EXPECT_TRUE(view.messages.empty()) << view.lastMessage().toStdString();
    }
    // With automatic printing off the operator completes the carcass, starting at its gender.
    view.setChecked(StationControl::AutoPrintBox, false);
    station->serialPacket(label(63, kToday));
    EXPECT_EQ(loadedSequence(), 63);
    EXPECT_TRUE(station->parts().carcass.emEdicao);
    EXPECT_EQ(view.focused(), StationControl::GenderText);
    EXPECT_EQ(saves, expectedSaves);
}

// The species offered are the ones bought for the lot of the carcass in hand: read for the
// first carcass of a lot, kept for the next ones, read again when the lot changes.
TEST_P(StationIdentificationTest, TheSpeciesListIsTheLotOfTheCarcassInHand) {
    const int vaca = build->species(QStringLiteral("VACA"), QStringLiteral("F"));
    const int cows = build->lot();
    build->purchased(cows, vaca);
    carcass(64, {{"ID_LOTE_ABATE", cows}, {"ID_ESPECIE", vaca}, {"SEXO", "F"}});
    start();
    const ReferenceList& especies = station->parts().dropDowns.choices().especies;
    const struct {
        int sequence;
        int species;
        const char* offered;
    } reads[] = {{61, boi, "BOI"}, {62, boi, "BOI"}, {64, vaca, "VACA"}, {63, boi, "BOI"}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.sequence);
        view.setChecked(StationControl::AutoPrintBox, false);
        view.focus(StationControl::BadgeField);
        station->serialPacket(label(r.sequence, kToday, QStringLiteral("A")));
        ASSERT_EQ(loadedSequence(), r.sequence);
        QStringList offered;
        for (const QVariantMap& row : especies.rows())
            offered << row.value(QStringLiteral("DESCRICAO")).toString();
        EXPECT_EQ(offered, QStringList{QString::fromLatin1(r.offered)});
        EXPECT_EQ(especies.key().toInt(), r.species);
    }
}

TEST_P(StationIdentificationTest, SerialReadsThatStopBeforeTheSave) {
    start();
    struct Case {
        QString packet;
        QString kind;
        QString message;
        int fontSize;
        bool autoClosing;
        QString banda;
    };
    const QString dateMessage = QStringLiteral("Data da Etiqueta Inválida: 25/05/2024");
    const Case cases[] = {
        // Position 13 is the digit 1: both halves.
        {QStringLiteral("0012250520241A"), QStringLiteral("form"), dateMessage, 0, true,
         QStringLiteral("AB")},
        {QStringLiteral("0012/25052024-B"), QStringLiteral("form"), dateMessage, 0, true,
         QStringLiteral("B")},
        {QStringLiteral("006199999999A"), QStringLiteral("large"), QStringLiteral("Data inválida"),
         18, false, QStringLiteral("A")},
        {QStringLiteral("006131022025A"), QStringLiteral("large"), QStringLiteral("Data inválida"),
         18, false, QStringLiteral("A")},
        // Badge 12 is classified on both halves; badge 999 was never slaughtered.
        {label(12, kToday, QStringLiteral("A")), QStringLiteral("form"), kNotFound, 0, true,
         QStringLiteral("A")},
        {label(999, kToday), QStringLiteral("form"), kNotFound, 0, true, QStringLiteral("AB")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packet.toStdString());
        // A carcass in hand before the refused read (automatic printing off).
        view.setChecked(StationControl::AutoPrintBox, false);
        view.focus(StationControl::BadgeField);
        station->serialPacket(label(63, kToday, QStringLiteral("A")));
        ASSERT_EQ(loadedSequence(), 63);
        const QString gender = view.text(StationControl::GenderText);
        view.setChecked(StationControl::AutoPrintBox, true);
        view.focus(StationControl::BadgeField);
        view.messages.clear();
        station->serialPacket(c.packet);
        // The screen shows no carcass: neither the refused one nor the one before it.
        EXPECT_FALSE(station->parts().carcass.carregado);
        EXPECT_EQ(view.text(StationControl::BadgeField), QString());
        EXPECT_EQ(view.text(StationControl::LotNumber), QString());
        EXPECT_EQ(view.text(StationControl::SlaughterSequence), QString());
        EXPECT_EQ(view.text(StationControl::GenderText), gender);
        ASSERT_EQ(view.messages.size(), 1u);
        const ShownMessage& m = view.messages.front();
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.text, c.message);
        if (c.kind == QLatin1String("large")) {
            EXPECT_EQ(m.fontSize, c.fontSize);
        }
        EXPECT_EQ(m.autoClosing, c.autoClosing);
        EXPECT_EQ(station->parts().carcass.banda.text(), c.banda);
        EXPECT_FALSE(station->parts().carcass.emEdicao);
        EXPECT_EQ(view.focused(), StationControl::BadgeField);
    }
    EXPECT_EQ(saves, 0);
    // Only the typed path leaves an audit line.
    EXPECT_EQ(auditLines(), 0);
}

TEST_P(StationIdentificationTest, HalfBIsReadOnlyWhileItIsOpen) {
    start();
    struct Case {
        QVariant classifiedB;
        QString half;
        bool found;
    };
    const Case cases[] = {
        {0, QStringLiteral("B"), true},
        {QVariant(QMetaType(QMetaType::Int)), QStringLiteral("B"), true},
        {1, QStringLiteral("B"), false},
        // Half A of carcass 12 stays classified whatever half B says.
        {0, QStringLiteral("A"), false},
        {0, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classifiedB.toString().toStdString() + " " + c.half.toStdString());
        plant().owner().exec(
            QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET CLASSIFICADO_BANDA_B = :b "
                           "WHERE SEQUENCIA_ABATE = 12 AND DATA_ABATE = :d"),
            {{QStringLiteral("b"), c.classifiedB},
             {QStringLiteral("d"), QDateTime(kToday, QTime(0, 0))}});
        view.messages.clear();
        station->serialPacket(label(12, kToday, c.half));
        EXPECT_EQ(loadedSequence(), c.found ? 12 : 0);
        EXPECT_EQ(view.messages.empty(), c.found) << view.lastMessage().toStdString();
    }
}

TEST_P(StationIdentificationTest, TypedBadgeIsLookedUpByItsFourDigitNumber) {
    start();
    struct Case {
        QString typed;
        int sequence;  // 0: not found
        QString field;
        QString banda;
    };
    const QString day = kToday.toString(QStringLiteral("ddMMyyyy"));
    const Case cases[] = {
        {QStringLiteral("61"), 61, QStringLiteral("61"), QStringLiteral("AB")},
        {QStringLiteral(" 0062 "), 62, QStringLiteral(" 0062 "), QStringLiteral("AB")},
        {QStringLiteral("0061") + day + QStringLiteral("B"), 61,
         QStringLiteral("0061") + day + QStringLiteral("B"), QStringLiteral("B")},
        // A keyboard reader that dropped the badge's leading zero: 11 characters get it back.
        {QStringLiteral("061") + day, 61, QStringLiteral("0061") + day, QStringLiteral("AB")},
        // Any other length is taken as it is: "6105" names no badge.
        {QStringLiteral("61") + day, 0, QStringLiteral("61") + day, QStringLiteral("AB")},
        // Typed badges carry no date check: yesterday's label still finds today's carcass.
        {QStringLiteral("006101012020A"), 61, QStringLiteral("006101012020A"), QStringLiteral("A")},
        {QStringLiteral("12"), 0, QStringLiteral("12"), QStringLiteral("AB")},
    };
    int expectedSaves = 0;
    int expectedAudit = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        view.messages.clear();
        typeBadge(c.typed);
        EXPECT_EQ(loadedSequence(), c.sequence);
        // A badge that finds nothing does not stay in the field.
        EXPECT_EQ(view.text(StationControl::BadgeField), c.sequence ? c.field : QString());
        EXPECT_EQ(station->parts().carcass.banda.text(), c.banda);
        EXPECT_EQ(view.focused(), StationControl::BadgeField);
        if (c.sequence) {
            EXPECT_TRUE(station->parts().carcass.emEdicao);
            EXPECT_EQ(saves, ++expectedSaves);
            EXPECT_TRUE(view.messages.empty()) << view.lastMessage().toStdString();
            continue;
        }
        EXPECT_EQ(saves, expectedSaves);
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages.front().kind, QStringLiteral("form"));
        EXPECT_EQ(view.messages.front().text, kNotFound);
        EXPECT_TRUE(view.messages.front().autoClosing);
        // The audit keeps what the field held, for finding the badge that failed.
        EXPECT_EQ(auditLines(), ++expectedAudit);
        EXPECT_EQ(
            db::scalar(plant().owner(),
                       QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA "
                                      "WHERE OBSERVACAO = :t"),
                       {{QStringLiteral("t"), QStringLiteral("ID_LOTE_ABATE:; ID_REGISTRO_ABATE:; "
                                                             "Codigo de Barras:") +
                                                  c.field}})
                .toInt(),
            1);
    }
}

TEST_P(StationIdentificationTest, TypedKeyThatIsNotANumberIsAnErrorAndTouchesNothing) {
    start();
    const QString before = recordsSnapshot();
    for (const QString& typed :
         {QStringLiteral("12AB"), QStringLiteral("A"), QStringLiteral("BBBB0506202")}) {
        SCOPED_TRACE(typed.toStdString());
        view.messages.clear();
        typeBadge(typed);
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages.front().kind, QStringLiteral("error"));
        EXPECT_FALSE(view.messages.front().text.isEmpty());
        EXPECT_FALSE(station->parts().carcass.carregado);
        EXPECT_EQ(view.focused(), StationControl::BadgeField);
    }
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(auditLines(), 0);
    EXPECT_EQ(recordsSnapshot(), before);
}

TEST_P(StationIdentificationTest, WholeTextMethodFindsOnlyCarcassesWithBothHalvesOpen) {
    setParameter(QStringLiteral("METODO_IDENTIFICA_ANIMAL_ABATE = 'C'"));
    setRecord(62, QStringLiteral("CLASSIFICADO = 1"));
    setRecord(63, QStringLiteral("CLASSIFICADO_BANDA_B = 1"));
    start();
    struct Case {
        bool serial;
        QString text;
        int sequence;
    };
    const Case cases[] = {
        {true, QStringLiteral("0061"), 61},
        {false, QStringLiteral("0061"), 61},
        {true, QStringLiteral("0062"), 0},
        {false, QStringLiteral("0063"), 0},
        // The whole text is the badge: no band letter, no number formatting.
        {true, QStringLiteral("0061B"), 0},
        {false, QStringLiteral("61"), 0},
    };
    int expectedSaves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.serial ? "serial " : "typed ") + c.text.toStdString());
        view.messages.clear();
        if (c.serial)
            station->serialPacket(c.text);
        else
            typeBadge(c.text);
        EXPECT_EQ(loadedSequence(), c.sequence);
        EXPECT_EQ(station->parts().carcass.banda.text(), QStringLiteral("AB"));
        if (c.sequence) {
            // The label carries no date here: the station's own date is taken.
            EXPECT_TRUE(view.messages.empty()) << view.lastMessage().toStdString();
            EXPECT_EQ(saves, ++expectedSaves);
        } else {
            EXPECT_EQ(view.lastMessage(), kNotFound);
        }
    }
}

TEST_P(StationIdentificationTest, PacketStartingWithALetterIsACommand) {
    start();
    station->serialPacket(QStringLiteral("ALTC\r"));
    EXPECT_FALSE(station->parts().carcass.carregado);
    EXPECT_TRUE(view.messages.empty()) << view.lastMessage().toStdString();
    EXPECT_EQ(view.portSettingsAsked, 0);
    // With the reader's prefix the same code presses "Configurar".
    station->serialPacket(QStringLiteral("XALTC\r"));
    EXPECT_EQ(view.portSettingsAsked, 1);
    EXPECT_FALSE(station->parts().carcass.carregado);
}

TEST_P(StationIdentificationTest, OffTheBadgeFieldOnlySixCharacterCodesAct) {
    start();
    view.focusedControl = StationControl::Other;
    station->serialPacket(label(61, kToday, QStringLiteral("A")));
    EXPECT_FALSE(station->parts().carcass.carregado);
    EXPECT_TRUE(view.messages.empty()) << view.lastMessage().toStdString();
    EXPECT_EQ(saves, 0);
    // The operator hears the read that was not taken, and the next one goes to the badge field.
    EXPECT_EQ(view.errorSounds, 1);
    EXPECT_EQ(view.focused(), StationControl::BadgeField);
    station->serialPacket(label(61, kToday, QStringLiteral("A")));
    EXPECT_EQ(loadedSequence(), 61);
    EXPECT_EQ(saves, 1);
    saves = 0;

    // Codes of an action and a key: 1 gender, 2 destination, 3 quality, 4 typification, 9 save.
    const auto code = [](char action, int key) {
        return QStringLiteral("%1%2").arg(QLatin1Char(action)).arg(key, 5, 10, QLatin1Char('0'));
    };
    const int touro = build->species(QStringLiteral("TOURO"));
    build->typification(QStringLiteral("EXPORTACAO UNIAO EUROPEIA"));
    const int mercadoInterno = build->typification(QStringLiteral("MERCADO INTERNO"));
    build->quality(QStringLiteral("1 - AUSENTE"));
    const int escassa = build->quality(QStringLiteral("2 - ESCASSA"));
    const int convexa = build->conformation(QStringLiteral("CONVEXA"));
    setParameter(QStringLiteral("METODO_IDENTIFICA_ANIMAL_ABATE = 'C'"));
    restart();
    struct Case {
        QString code;
        StationControl field;
        QString text;
    };
    const Case cases[] = {
        {code('1', touro), StationControl::GenderText, QStringLiteral("TOURO")},
        {code('2', mercadoInterno), StationControl::DestinationText,
         QStringLiteral("MERCADO INTERNO")},
        {code('3', escassa), StationControl::QualityText, QStringLiteral("2 - ESCASSA")},
        {code('4', convexa), StationControl::TypificationText, QStringLiteral("CONVEXA")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        view.focusedControl = StationControl::Other;
        station->serialPacket(c.code);
        EXPECT_EQ(view.text(c.field), c.text);
        EXPECT_FALSE(station->parts().carcass.carregado);
    }
    EXPECT_EQ(view.errorSounds, 0);
    EXPECT_EQ(saves, 0);
    station->serialPacket(QStringLiteral("900000"));
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(view.messages.empty()) << view.lastMessage().toStdString();
}

TEST_P(StationIdentificationTest, BadgeGuardClearsWhatAPersonTypes) {
    struct Case {
        QString reader;
        bool manual;
        int confirmGender;
        bool cleared;
        bool stillRunning;
    };
    const Case cases[] = {
        {QStringLiteral("S"), false, 0, false, true},
        {QStringLiteral("L"), false, 0, true, false},
        {QStringLiteral("L"), true, 0, false, true},
        {QStringLiteral("L"), false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader.toStdString() + (c.manual ? " manual" : "") + " confirm " +
                     std::to_string(c.confirmGender));
        setReaderType(c.reader);
        setParameter(QStringLiteral("CONFIRMAR_GENERO_CLAS_FINAL = %1").arg(c.confirmGender));
        restart();
        EXPECT_EQ(station->badgeCharacter(QLatin1Char('b')), QChar(QLatin1Char('B')));
        EXPECT_TRUE(view.timerOn(StationTimer::BadgeGuard));
        view.setText(StationControl::BadgeField, QStringLiteral("0061"));
        view.setChecked(StationControl::ManualBox, c.manual);
        station->timerFired(StationTimer::BadgeGuard);
        EXPECT_EQ(view.text(StationControl::BadgeField).isEmpty(), c.cleared);
        EXPECT_EQ(view.timerOn(StationTimer::BadgeGuard), c.stillRunning);
    }
    // Typing by hand in manual mode never arms the guard.
    view.stopTimer(StationTimer::BadgeGuard);
    view.setChecked(StationControl::ManualBox, true);
    EXPECT_EQ(station->badgeCharacter(QLatin1Char('7')), QChar(QLatin1Char('7')));
    EXPECT_FALSE(view.timerOn(StationTimer::BadgeGuard));
}

TEST_P(StationIdentificationTest, PasteIsRefusedOnlyFromAKeyboardReaderOutsideManualMode) {
    struct Case {
        QString reader;
        bool manual;
        bool swallowed;
    };
    const Case cases[] = {
        {QStringLiteral("L"), false, true},
        {QStringLiteral("L"), true, false},
        {QStringLiteral("S"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader.toStdString() + (c.manual ? " manual" : ""));
        setReaderType(c.reader);
        restart();
        view.setChecked(StationControl::ManualBox, c.manual);
        EXPECT_EQ(station->parts().identification.badgePaste(), c.swallowed);
        EXPECT_EQ(view.clipboardCleared, c.swallowed ? 1 : 0);
    }
}

TEST_P(StationIdentificationTest, ManualModeNeedsALoginAllowedToTypeBadges) {
    build->employee(QStringLiteral("SUPERVISOR"), 1);
    build->employee(QStringLiteral("CLASSIFICADOR"), 0);
    build->employee(QStringLiteral("AUXILIAR"), QVariant(QMetaType(QMetaType::Int)));
    start();
    const QString refused = QStringLiteral(
        "\rUsuário sem permissão para digitação manual de Crachá! "
        "\rVerifique as permissões no cadastro de funcionário!");
    struct Case {
        std::optional<QString> login;  // nothing: the login was cancelled
        bool allowed;
        bool toldRefused;
    };
    const Case cases[] = {
        {std::nullopt, false, false},
        {QStringLiteral("SUPERVISOR"), true, false},
        {QStringLiteral("CLASSIFICADOR"), false, true},
        {QStringLiteral("AUXILIAR"), false, true},  // permission never set
        {QStringLiteral("NINGUEM"), false, true},   // no employee row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login.value_or(QStringLiteral("<cancelled>")).toStdString());
        view.messages.clear();
        view.stopTimer(StationTimer::AutoClose);
        view.logins = 0;
        view.badgeStyle = BadgeFieldStyle();
        view.focusedControl = StationControl::Other;
        view.loginAnswer = c.login;
        view.setChecked(StationControl::ManualBox, true);  // the click has checked the box
        station->parts().identification.modeSwitch(StationControl::ManualBox);
        EXPECT_EQ(view.logins, 1);
        EXPECT_EQ(view.isChecked(StationControl::ManualBox), c.allowed);
        // Allowed: a white, editable field; otherwise back to the serial reader's field.
        EXPECT_EQ(view.badgeStyle.white, c.allowed);
        EXPECT_EQ(view.badgeStyle.readOnly, !c.allowed);
        EXPECT_EQ(view.focused(), StationControl::BadgeField);
        if (!c.toldRefused) {
            EXPECT_TRUE(view.messages.empty()) << view.lastMessage().toStdString();
            continue;
        }
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages.front().kind, QStringLiteral("large"));
        EXPECT_EQ(view.messages.front().fontSize, 18);
        EXPECT_TRUE(view.messages.front().autoClosing);
        EXPECT_EQ(view.messages.front().text, refused);
    }

    // Without the login demand the box simply switches.
    setParameter(QStringLiteral("SOLICITA_SENHA_CLASS_FINAL = 0"));
    restart();
    view.setChecked(StationControl::ManualBox, true);
    station->parts().identification.modeSwitch(StationControl::ManualBox);
    EXPECT_EQ(view.logins, 0);
    EXPECT_TRUE(view.isChecked(StationControl::ManualBox));
    EXPECT_TRUE(view.badgeStyle.white);
}

TEST_P(StationIdentificationTest, AutoPrintClickWarnsWhenGenderIsConfirmedHere) {
    for (int confirm : {0, 1}) {
        SCOPED_TRACE(confirm);
        setParameter(QStringLiteral("CONFIRMAR_GENERO_CLAS_FINAL = %1").arg(confirm));
        restart();
        station->parts().identification.modeSwitch(StationControl::AutoPrintBox);
        if (!confirm) {
            EXPECT_TRUE(view.messages.empty()) << view.lastMessage().toStdString();
            continue;
        }
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages.front().kind, QStringLiteral("form"));
        EXPECT_EQ(view.messages.front().fontSize, 8);
        EXPECT_TRUE(view.messages.front().autoClosing);
        EXPECT_EQ(view.messages.front().text,
                  QStringLiteral("Atenção Confimar Gênero na classificação está ativo é "
                                 "necessário bipar e etiqueta, confirmar o gênero e acionar o F9"));
    }
}

TEST_P(StationIdentificationTest, BadgeFromTheSerialLineReachesTheStation) {
    start();
    ASSERT_TRUE(view.warnings.warnings.isEmpty())
        << view.warnings.warnings.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(reader.writeAll(
        (label(61, kToday, QStringLiteral("A")) + QLatin1Char('\r')).toLatin1(), 1000));
    const QDeadlineTimer deadline(5000);
    while (!station->parts().carcass.carregado && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EXPECT_EQ(loadedSequence(), 61);
    EXPECT_EQ(station->parts().carcass.banda.text(), QStringLiteral("A"));
    EXPECT_EQ(saves, 1);
}

TEST_P(StationIdentificationTest, BadInputNeitherCrashesNorWrites) {
    start();
    const QString before = recordsSnapshot();
    const QString packets[] = {
        QString(),
        QStringLiteral("\r\n"),
        QStringLiteral("abc xyz"),
        QStringLiteral("//--..::"),
        QString(500, QLatin1Char('Z')),
        QString(500, QLatin1Char('7')),
        QString(500, QLatin1Char('A')),
        QStringLiteral("0061"),
        QStringLiteral("0061-31-02-2025-A"),
        QStringLiteral("0061000020 25A"),
        QStringLiteral("X"),
        QStringLiteral("XF"),
        QStringLiteral("XALT"),
        QStringLiteral("XALT+F12-"),
    };
    for (const QString& p : packets) {
        SCOPED_TRACE("packet " + p.left(20).toStdString());
        // A code may have moved the focus; every packet is read as a badge would be.
        view.focus(StationControl::BadgeField);
        station->serialPacket(p);
        EXPECT_FALSE(station->parts().carcass.emEdicao);
    }
    for (const QString& code : {QStringLiteral("X"), QStringLiteral("XF"), QStringLiteral("XALT"),
                                QStringLiteral("XF1")}) {
        SCOPED_TRACE("typed code " + code.toStdString());
        EXPECT_TRUE(typeKeys(code));
        EXPECT_TRUE(station->parts().capture.buffer().isEmpty());
        EXPECT_FALSE(station->parts().carcass.emEdicao);
    }
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(auditLines(), 0);
    EXPECT_EQ(recordsSnapshot(), before);
}

INSTANTIATE_ON_BOTH_BACKENDS(StationIdentificationTest);

}  // namespace
