// The demo plant as the stations will read it: parameters with their label layout, the day's
// badges, weighings that link, label layouts that print, and a consistent history.
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include "TestPlant.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "tools/demo/DemoPlantDay.h"

namespace {

// Fills an empty plant database with demo data for one fixed day, then questions it with SQL,
// mostly in the form a station would use. Each test makes its own plant first, because the
// expected sequences, keys and counts depend on the options given to fillDemoPlant. Many checks
// count the rows that break a rule and expect 0, so a companion check on a known count or record
// shows that there was data to judge. The fixture is parameterised, and the last line runs the
// tests on both database backends.
const QDate kToday(2025, 6, 5);
const QString kStation = QStringLiteral("CLASSIF-TESTE");

class DemoPlantDayTest : public PlantTest {
  protected:
    // The defaults give today alone, with no history. A carcassesToday of 0 leaves today at the
    // carcassesPerDay figure: with 200, sequence 200 exists and 201 does not. The time of day is
    // not set here, so a test that depends on it has to fill its own options.
    void fill(int historyDays = 0, int carcassesPerDay = 200, int carcassesToday = 0) {
        PlantDayOptions options;
        options.today = kToday;
        options.workstation = kStation;
        options.historyDays = historyDays;
        options.carcassesPerDay = carcassesPerDay;
        options.carcassesToday = carcassesToday;
        fillDemoPlant(plant().owner(), options);
    }

    // A null QVariant converts to 0, which would pass for a clean result in the checks that expect
    // none. The queries given to it are therefore COUNT(*), which yields a number even when no row
    // matches.
    qint64 number(const QString& sql, const QVariantMap& binds = {}) {
        return db::scalar(plant().owner(), sql, binds).toLongLong();
    }
};

TEST_P(DemoPlantDayTest, StationFindsItsCompanyParametersAndWorkstation) {
    fill();
    db::Query p(plant().owner());
    // The station's parameter query: inner join to the label layout, outer joins to the rest.
    p.prepare(QStringLiteral(
        "SELECT P.UTILIZA_DESCLASSIFICACAO_BANDA, P.METODO_IDENTIFICA_ANIMAL_ABATE, "
        "P.UTILIZA_END_CLASS_FINAL, P.UTILIZA_APONTAMENTO_OCORRENCIA, L.ATIVO AS LAYOUT_ATIVO, "
        "L.NOVO_LAYOUT, Q.DESCRICAO AS DESCR_QUAL_PADRAO_CARCACA "
        "FROM ZELTA_PEC.PARAMETROS P "
        "JOIN ZELTA_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = P.LAYOUT_ETIQUETA_CLASSIFICACAO "
        "LEFT JOIN ZELTA_MAT.INTEGRACAO_API I ON I.ID_INTEGRACAO_API = P.ID_API_CLASS_AUTO_CARCACA "
        "LEFT JOIN ZELTA_PEC.QUALIDADE_CARCACA Q "
        "ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA_IA "
        "WHERE P.CODIGO_EMPRESA = :empresa"));
    p.bind(QStringLiteral("empresa"), 1).exec();
    // The inner join drops the parameter row when its label layout is absent, so finding a row
    // already proves that link. The outer joins cannot hide the row, and what they bring is
    // checked by value below.
    ASSERT_TRUE(p.next());
    // A NULL would read as 0 through toInt(), so expecting 1 also proves that the option is filled
    // in.
    EXPECT_EQ(p.value(0).toInt(), 1);
    EXPECT_NE(p.value(1).toString(), QStringLiteral("C"));
    EXPECT_EQ(p.value(2).toInt(), 1);  // the chamber address is chosen at the station
    EXPECT_EQ(p.value(3).toInt(), 1);
    EXPECT_EQ(p.value(4).toInt(), 1);
    // The description comes through an outer join. An ID that matched no quality would give NULL,
    // which toString() turns into an empty text.
    EXPECT_FALSE(p.value(6).toString().isEmpty());

    EXPECT_EQ(db::scalar(plant().owner(),
                         QStringLiteral("SELECT TIPO_SEQUENCIA_ABATE FROM ZELTA.CONFIG_ZELTA"))
                  .toString(),
              QStringLiteral("E"));
    db::Query w(plant().owner());
    w.prepare(
        QStringLiteral("SELECT /*RotinasBalanca*/ TIPO_LEITOR, PORTA_IMPRESSORA_1, "
                       "TERMINAL_DIF FROM ZELTA_PCP.PARAMETRO_BALANCA "
                       "WHERE ESTACAO = :nomeEstacao AND CODIGO_EMPRESA = :codigoEmpresa"));
    w.bind(QStringLiteral("nomeEstacao"), kStation).bind(QStringLiteral("codigoEmpresa"), 1).exec();
    // The row is found by the workstation name passed in the options, so this shows that the name
    // reached the scale parameters under company 1.
    ASSERT_TRUE(w.next());
    EXPECT_EQ(w.value(0).toString(), QStringLiteral("S"));
    EXPECT_EQ(w.value(1).toString(), QStringLiteral("LPT1"));
    EXPECT_EQ(w.value(2).toInt(), 0);
}

// Takes each barcode apart, looks it up and expects one open record or none. For 5 June 2025,
// "015005062025A" gives key 0150, date 05062025 and band A; the same day's "020005062025" has no
// thirteenth character and stands for both halves.
TEST_P(DemoPlantDayTest, TodaysBadgesFindOnlyOpenHalves) {
    fill();
    // As the station reads a barcode: key 1-4, date 5-12 (ddmmyyyy), band 13.
    const QString date = kToday.toString(QStringLiteral("ddMMyyyy"));
    struct Case {
        QString barcode;
        int sequence;  // 0: no record
    } cases[] = {{QStringLiteral("0150") + date + QStringLiteral("A"), 150},
                 {QStringLiteral("0150") + date + QStringLiteral("B"), 150},
                 {QStringLiteral("0200") + date, 200},
                 {QStringLiteral("0012") + date + QStringLiteral("A"), 0},  // classified
                 {QStringLiteral("0012") + date + QStringLiteral("B"), 0},
                 {QStringLiteral("0201") + date + QStringLiteral("A"), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barcode.toStdString());
        const QString key = c.barcode.left(4);
        // Index 12 is the thirteenth character. The length test comes first because a badge for
        // the whole carcass has just 12 characters, and at() must not be called past the end.
        const QChar bandLetter = c.barcode.size() > 12 ? c.barcode.at(12) : QChar();
        const QString band = bandLetter == QLatin1Char('A')   ? QStringLiteral("A")
                             : bandLetter == QLatin1Char('B') ? QStringLiteral("B")
                                                              : QStringLiteral("AB");
        // Positions count from 0 here, so mid(4, 8) is characters 5 to 12. For the first case it
        // returns 05062025.
        const QDate badgeDate = QDate::fromString(c.barcode.mid(4, 8), QStringLiteral("ddMMyyyy"));
        ASSERT_EQ(badgeDate, kToday);
        db::Query q(plant().owner());
        // The badge is matched by prefix because classification lengthens it: "0012/12" still
        // begins with 0012. Sequence 12 is thus kept out by its classified flags and not by its
        // badge. COALESCE makes a NULL flag count as open, and a badge for both halves needs both
        // of them open.
        q.prepare(QStringLiteral(
            "SELECT R.SEQUENCIA_ABATE, L.NUMERO_LOTE FROM ZELTA_PEC.REGISTRO_ABATE R "
            "JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
            "WHERE R.DATA_ABATE = :data AND R.CODIGO_EMPRESA = :empresa "
            "AND SUBSTR(R.CRACHA, 1, LENGTH(:cracha)) = :cracha "
            "AND ((:banda = 'A' AND COALESCE(R.CLASSIFICADO, 0) = 0) "
            "OR (:banda = 'B' AND COALESCE(R.CLASSIFICADO_BANDA_B, 0) = 0) "
            "OR (:banda = 'AB' AND COALESCE(R.CLASSIFICADO, 0) = 0 "
            "AND COALESCE(R.CLASSIFICADO_BANDA_B, 0) = 0))"));
        // DATA_ABATE is compared for equality, so the badge's date is bound as midnight of that
        // day. A value with another time would match nothing.
        q.bind(QStringLiteral("data"), badgeDate.startOfDay())
            .bind(QStringLiteral("empresa"), 1)
            .bind(QStringLiteral("cracha"), key)
            .bind(QStringLiteral("banda"), band)
            .exec();
        if (c.sequence == 0) {
            EXPECT_FALSE(q.next());
            continue;
        }
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), c.sequence);
        // A second row would mean that one badge stands for two carcasses.
        EXPECT_FALSE(q.next());
    }
    // The database marked the badges of the records inserted classified.
    EXPECT_EQ(
        db::scalar(plant().owner(), QStringLiteral("SELECT CRACHA FROM ZELTA_PEC.REGISTRO_ABATE "
                                                   "WHERE SEQUENCIA_ABATE = 12"))
            .toString(),
        QStringLiteral("0012/12"));
    // Counts records whose day key has no row in DIA; NOT EXISTS also catches a record with a NULL
    // day.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE R "
                                    "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_PEC.DIA D "
                                    "WHERE D.ID_DIA = R.ID_DIA)")),
              0);
}

TEST_P(DemoPlantDayTest, OpenCarcassesLinkTheirOwnWeighing) {
    fill();
    // The first 120 carcasses weighed, but for the last five classified: the scale was stopped
    // while they passed, so the recent list has something to show.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.CARCACA_PESAGEM")), 115);
    // The range 56 to 60 holds five sequences, so a count of 5 means that the whole gap is
    // classified and without a weighing. Together with the 115 weighings above, this accounts for
    // the first 120 carcasses.
    EXPECT_EQ(number(QStringLiteral(
                  "SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE CLASSIFICADO = 1 AND "
                  "ID_CARCACA_PESAGEM IS NULL AND SEQUENCIA_ABATE BETWEEN 56 AND 60")),
              5);
    // Every weighing belongs to a lot with records, and a linked one to its record's lot.
    EXPECT_EQ(
        number(QStringLiteral(
            "SELECT COUNT(*) FROM ZELTA_PEC.CARCACA_PESAGEM C WHERE NOT EXISTS "
            "(SELECT 1 FROM ZELTA_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = C.ID_LOTE_ABATE)")),
        0);
    // The inner join leaves out records that claim no weighing. Among those that do, the lots must
    // agree and the record must be classified, since an open carcass that already held a weighing
    // would leave the station nothing to link.
    EXPECT_EQ(
        number(QStringLiteral(
            "SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE R JOIN ZELTA_PEC.CARCACA_PESAGEM C "
            "ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
            "WHERE C.ID_LOTE_ABATE <> R.ID_LOTE_ABATE OR R.CLASSIFICADO <> 1")),
        0);

    // The station's link for the first open carcass of each lot takes the lot's oldest
    // unclaimed weighing of a scale of its kind: the one weighed right after the last
    // classified carcass.
    const QString link = QStringLiteral(
        "SELECT C.ID_CARCACA_PESAGEM, C.PESO1, C.PESO2 FROM ZELTA_PEC.CARCACA_PESAGEM C "
        "JOIN ZELTA_PCP.PARAMETRO_BALANCA P ON C.NOME_TERMINAL = P.ESTACAO "
        "WHERE C.ID_LOTE_ABATE = :lote AND P.CODIGO_EMPRESA = :empresa "
        "AND COALESCE(C.LOCAL_PESAGEM_DIF, 'A') NOT IN ('D', 'B') "
        "AND EXISTS (SELECT 1 FROM ZELTA_PCP.PARAMETRO_BALANCA E WHERE E.ESTACAO = :estacao "
        "AND E.CODIGO_EMPRESA = :empresa AND E.TERMINAL_DIF = P.TERMINAL_DIF) "
        "AND NOT EXISTS (SELECT 1 FROM ZELTA_PEC.REGISTRO_ABATE R "
        "WHERE R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM) ORDER BY C.ID_CARCACA_PESAGEM");
    // Both sequences lie within the first 120, so each has a weighing waiting, and both are still
    // open.
    for (int sequence : {61, 101}) {
        SCOPED_TRACE(sequence);
        db::Query r(plant().owner());
        r.prepare(
            QStringLiteral("SELECT ID_REGISTRO_ABATE, ID_LOTE_ABATE, CLASSIFICADO "
                           "FROM ZELTA_PEC.REGISTRO_ABATE WHERE SEQUENCIA_ABATE = :s"));
        r.bind(QStringLiteral("s"), sequence).exec();
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.value(2).toInt(), 0);
        db::Query q(plant().owner());
        q.prepare(link);
        q.bind(QStringLiteral("lote"), r.value(1))
            .bind(QStringLiteral("empresa"), 1)
            .bind(QStringLiteral("estacao"), kStation)
            .exec();
        ASSERT_TRUE(q.next());
        // The demo gives a weighing the same key as its carcass, so equal keys prove that the head
        // of the queue is this carcass's own. The order is by key, lowest first: an unclaimed
        // weighing left over from an earlier carcass of the lot would come out instead and shift
        // the links that follow.
        EXPECT_EQ(q.value(0).toLongLong(), r.value(0).toLongLong());
        // Both halves need a weight. A NULL would read as 0 and fail as well.
        EXPECT_GT(q.value(1).toDouble(), 0);
        EXPECT_GT(q.value(2).toDouble(), 0);
    }
}

// Runs the stored query of each layout as a print job would, then compares the columns it returned
// with the names the layout uses. The expected rows are halves times pieces: band A with pieces 1
// and 3 gives 1 x 2 = 2, AB with three pieces gives 2 x 3 = 6, and B with piece 2 gives 1.
TEST_P(DemoPlantDayTest, LabelLayoutsPrintFromTheirQuery) {
    fill();
    struct Case {
        const char* band;
        const char* pieces;
        int rows;
    } cases[] = {{"A", "1,3", 2}, {"AB", "1,2,3", 6}, {"B", "2", 1}};
    for (int layout : {1, 2}) {
        const QString sql = db::scalar(plant().owner(),
                                       QStringLiteral("SELECT SQL FROM ZELTA_VEN.LAYOUT_EXP "
                                                      "WHERE ID_LAYOUT_EXP = :id AND ATIVO = 1"),
                                       {{QStringLiteral("id"), layout}})
                                .toString();
        // Without a text the statement below would read "FROM ( )", which is not valid SQL, so the
        // test stops here.
        ASSERT_FALSE(sql.isEmpty());
        // Gathered over the three cases and used after them to judge the fields and templates, so
        // it must be filled before those checks run.
        QSet<QString> columns;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.band);
            // Wrapped the way the printing engine keeps one printer's pieces.
            db::Query q(plant().owner());
            // The piece list is joined into the text because a bound value stands for one item:
            // "1,3" as a parameter would be compared as a single value. The layout's own query
            // stays whole inside the parentheses, with its named parameters still to be bound.
            q.prepare(QStringLiteral("SELECT T.* FROM (") + sql +
                      QStringLiteral(" ) T WHERE ORIGEM IN (") + QLatin1String(c.pieces) +
                      QStringLiteral(")"));
            // The full badge, with the suffix that classification adds, leads to sequence 5, which
            // the rows below must carry.
            q.bind(QStringLiteral("CRACHA"), QStringLiteral("0005/5"))
                .bind(QStringLiteral("DATA_ABATE"), kToday.startOfDay())
                .bind(QStringLiteral("EMPRESA"), 1.0)
                .bind(QStringLiteral("BANDA"), QLatin1String(c.band))
                .exec();
            // The column names belong to the result and not to a row, so they are read before the
            // first next(). They are put in upper case because PostgreSQL folds unquoted names to
            // lower case, while the layout contents are compared in upper case.
            for (int i = 0; i < q.columnCount(); ++i)
                columns.insert(q.columnName(i).toUpper());
            int rows = 0;
            while (q.next()) {
                ++rows;
                EXPECT_GT(q.value(QStringLiteral("PESO")).toDouble(), 0);
                EXPECT_EQ(q.value(QStringLiteral("SEQUENCIA_ABATE")).toInt(), 5);
            }
            EXPECT_EQ(rows, c.rows);
        }
        // Every field and every placeholder names a column the query returns.
        db::Query f(plant().owner());
        f.prepare(
            QStringLiteral("SELECT C.CONTEUDO FROM ZELTA_VEN.LAYOUT_EXP_CAMPO C JOIN "
                           "ZELTA_VEN.LAYOUT_EXP_REGISTRO R "
                           "ON R.ID_LAYOUT_EXP_REGISTRO = C.ID_LAYOUT_EXP_REGISTRO "
                           "WHERE R.ID_LAYOUT_EXP = :id AND C.TIPO = 'V'"));
        f.bind(QStringLiteral("id"), layout).exec();
        int fields = 0;
        while (f.next()) {
            ++fields;
            // The content is looked up exactly as stored, so a field name in lower case would fail
            // even if the query had that column.
            EXPECT_TRUE(columns.contains(f.value(0).toString()))
                << f.value(0).toString().toStdString();
        }
        db::Query t(plant().owner());
        t.prepare(
            QStringLiteral("SELECT LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, NOVO_LAYOUT "
                           "FROM ZELTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :id"));
        t.bind(QStringLiteral("id"), layout).exec();
        ASSERT_TRUE(t.next());
        // Counted over both templates. The count is needed at the end, since a template without
        // placeholders would pass the name checks by having nothing to check.
        int placeholders = 0;
        // The optional group lets both forms yield the same name: "<<PESO>>" and "<<UNICODE
        // PESO>>" each capture PESO. A name in lower case does not match and is not counted.
        static const QRegularExpression placeholder(
            QStringLiteral("<<(?:UNICODE )?([A-Z_0-9]+)>>"));
        for (int i : {0, 1}) {
            auto it = placeholder.globalMatch(t.value(i).toString());
            while (it.hasNext()) {
                ++placeholders;
                const QString name = it.next().captured(1);
                EXPECT_TRUE(columns.contains(name)) << name.toStdString();
            }
        }
        // The field layout prints from fields, the template layout from ZPL.
        EXPECT_EQ(t.value(2).toInt() == 1 ? placeholders > 0 : fields > 0, true);
    }
}

// Every graphic a layout's ZPL templates recall (^XGd:NAME.GRF) is downloaded by a file of a
// package linked to that layout, as a well-formed ~DG: its byte count is whole rows of the
// stated width, and its hexadecimal data holds exactly that many bytes.
TEST_P(DemoPlantDayTest, LayoutsRecallOnlyGraphicsTheirPackagesDownload) {
    fill();
    db::Query layouts(plant().owner());
    layouts.exec(QStringLiteral(
        "SELECT L.ID_LAYOUT_EXP, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300DPI, "
        "L.LAYOUT_ETIQUETA_600DPI FROM ZELTA_VEN.LAYOUT_EXP L WHERE L.NOVO_LAYOUT = 1"));
    // Captures the drive letter along with the name, so "^XGR:LOGO.GRF" gives "R:LOGO.GRF". The
    // download pattern captures the same form, which lets the two be compared as plain text.
    const QRegularExpression recall(QStringLiteral("\\^XG([A-Z]:[A-Z0-9_]+\\.GRF)"));
    // The anchors require the file to be one download command and its line end, with nothing
    // before it. The data must be plain upper-case hexadecimal, so the digits can be counted
    // directly against the stated size.
    const QRegularExpression download(
        QStringLiteral("^~DG([A-Z]:[A-Z0-9_]+\\.GRF),(\\d+),(\\d+),([0-9A-F]+)\\r\\n$"));
    // Read whole first: one connection runs one statement at a time.
    QList<std::pair<qint64, QString>> templates;
    // The three templates of a layout are searched as one text; a NULL among them adds nothing.
    while (layouts.next())
        templates.append({layouts.value(0).toLongLong(), layouts.value(1).toString() +
                                                             layouts.value(2).toString() +
                                                             layouts.value(3).toString()});
    int recalled = 0;
    for (const auto& [layout, zpl] : templates) {
        // Started afresh for each layout, so a graphic that only another layout's package
        // downloads does not count.
        QSet<QString> downloaded;
        db::Query files(plant().owner());
        files.prepare(QStringLiteral(
            "SELECT A.ARQUIVO FROM ZELTA_PCP.ARQUIVOS_GRF A JOIN ZELTA_VEN.LAYOUT_EXP_GRF G "
            "ON G.ID_PACOTE_GRF = A.ID_PACOTE_GRF WHERE G.ID_LAYOUT_EXP = :layout"));
        files.bind(QStringLiteral("layout"), layout);
        files.exec();
        while (files.next()) {
            // Latin-1 maps each byte to one character, so the lengths checked below are byte
            // counts of the file.
            const QString grf = QString::fromLatin1(files.value(0).toByteArray());
            const QRegularExpressionMatch m = download.match(grf);
            // The captures are read as numbers next, and without a match they would be empty and
            // read as 0.
            ASSERT_TRUE(m.hasMatch()) << grf.toStdString();
            const int total = m.captured(2).toInt();
            const int perRow = m.captured(3).toInt();
            EXPECT_GT(perRow, 0);
            EXPECT_EQ(total % perRow, 0) << grf.toStdString();
            // A byte takes two hexadecimal digits. A graphic of 8 bytes with 2 per row has 4 rows
            // and needs 16 digits.
            EXPECT_EQ(m.captured(4).size(), 2 * total) << grf.toStdString();
            downloaded << m.captured(1);
        }
        auto it = recall.globalMatch(zpl);
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            ++recalled;
            EXPECT_TRUE(downloaded.contains(name))
                << "layout " << layout << " recalls " << name.toStdString();
        }
    }
    // If no template recalled a graphic, the loops above would check nothing and still pass.
    EXPECT_GT(recalled, 0);
}

TEST_P(DemoPlantDayTest, HistoryIsClassifiedWeighedAndConsistent) {
    // A smaller day than the history's: today's keys still follow the history's.
    fill(3, 50, 30);
    // The weighing is joined by its key and also by the lot, so one from another lot counts as
    // missing. COUNT on the joined key skips NULLs and gives the carcasses that have a proper
    // weighing.
    db::Query days(plant().owner());
    days.prepare(QStringLiteral(
        "SELECT R.DATA_ABATE, COUNT(*), COUNT(DISTINCT R.SEQUENCIA_ABATE), MAX(R.SEQUENCIA_ABATE), "
        "SUM(CASE WHEN R.CLASSIFICADO = 1 AND R.CLASSIFICADO_BANDA_B = 1 THEN 1 ELSE 0 END), "
        "COUNT(C.ID_CARCACA_PESAGEM) FROM ZELTA_PEC.REGISTRO_ABATE R "
        "LEFT JOIN ZELTA_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
        "AND C.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
        "GROUP BY R.DATA_ABATE ORDER BY R.DATA_ABATE"));
    days.exec();
    QList<QDate> seen;
    while (days.next()) {
        const QDate day = days.value(0).toDateTime().date();
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        seen << day;
        const int carcasses = day < kToday ? 50 : 30;
        EXPECT_EQ(days.value(1).toInt(), carcasses);
        // Rows, distinct sequences and the highest sequence all equal the day's size. For 50
        // carcasses counted from 1, that leaves room for neither a duplicate nor a gap, and it
        // shows that the sequence starts again each day.
        EXPECT_EQ(days.value(2).toInt(), carcasses);
        EXPECT_EQ(days.value(3).toInt(), carcasses);
        if (day < kToday) {
            EXPECT_EQ(days.value(4).toInt(), 50);  // nothing left open in the past
            EXPECT_EQ(days.value(5).toInt(), 50);  // each with its own weighing
        } else {
            // Nine of 30 is the same share as 60 of 200. All nine are expected to have weighings
            // here, unlike the default day, where sequences 56 to 60 have none. Weighings still
            // waiting for an open carcass are not linked and do not count.
            EXPECT_EQ(days.value(4).toInt(), 9);
            EXPECT_EQ(days.value(5).toInt(), 9);
        }
    }
    // The loop judges the days it meets and would not notice an absent one. The query sorts by
    // date, so the list must be exactly 2 to 5 June, in that order.
    EXPECT_EQ(seen,
              (QList<QDate>{kToday.addDays(-3), kToday.addDays(-2), kToday.addDays(-1), kToday}));

    // Past and present alike: classified on their own day, badges carrying the sequence, the
    // weight class matching the weights, and the nomenclature matching the classification.
    EXPECT_EQ(number(QStringLiteral(
                         "SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE CLASSIFICADO = 1 AND "
                         "(DATA_CLASSIFICACAO < DATA_ABATE OR DATA_CLASSIFICACAO >= :amanha "
                         "OR USUARIO_CLASSIFICACAO IS NULL OR CRACHA NOT LIKE '%/%')"),
                     {{QStringLiteral("amanha"), kToday.addDays(1).startOfDay()}}),
              0);
    // The rules stand in the ON clause, so a weighing whose class is inactive, of another species
    // or outside its range finds no partner and is counted. The range is tested against the sum of
    // both halves, with both limits included.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.CARCACA_PESAGEM C "
                                    "LEFT JOIN ZELTA_PEC.CLASSIFICACAO_PESAGEM K "
                                    "ON K.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
                                    "AND K.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO AND K.ATIVO = 1 "
                                    "AND C.PESO1 + C.PESO2 BETWEEN K.PESO_INICIAL AND K.PESO_FINAL "
                                    "WHERE K.ID_CLASSIFICACAO_PESAGEM IS NULL")),
              0);
    // Compares two truths for each weighed record: whether the breed controls classification, and
    // whether a nomenclature fits the species, age, quality and weight class. They must agree, so
    // a missing nomenclature is an error for a controlled breed, and a fitting one is an error for
    // the others.
    EXPECT_EQ(
        number(QStringLiteral(
            "SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE R "
            "JOIN ZELTA_PEC.RACA B ON B.ID_RACA = R.ID_RACA "
            "JOIN ZELTA_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
            "LEFT JOIN ZELTA_PEC.NOMENCLATURA_ABATE N "
            "ON N.ID_NOMENCLATURA_ABATE = R.ID_NOMENCLATURA_ABATE "
            "AND N.ID_ESPECIE_GADO = R.ID_ESPECIE AND N.ID_IDADE = R.ID_IDADE "
            "AND N.ID_QUALIDADE_CARCACA = R.ID_QUALIDADE "
            "AND N.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
            "WHERE (B.CONTROLA_CLASSIFICACAO_RACA = 1) <> (N.ID_NOMENCLATURA_ABATE IS NOT NULL)")),
        0);
    // Genders are those the lot bought, ages those the gender allows.
    EXPECT_EQ(
        number(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE R "
                              "JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
                              "JOIN ZELTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE "
                              "WHERE E.SEXO <> R.SEXO OR NOT EXISTS (SELECT 1 FROM "
                              "ZELTA_PEC.ITEM_ORDEM_COMPRA_GADO I WHERE I.ID_ORDEM_COMPRA_GADO = "
                              "L.ID_ORDEM_COMPRA_GADO AND I.ID_ESPECIE_GADO = R.ID_ESPECIE) "
                              "OR NOT EXISTS (SELECT 1 FROM ZELTA_PEC.GENERO_IDADE G "
                              "WHERE G.ID_GENERO = E.ID_GENERO AND G.ID_IDADE = R.ID_IDADE)")),
        0);
}

TEST_P(DemoPlantDayTest, TodaysLineLiesBeforeTheDemoWasMade) {
    // Made at 08:03: nothing may be classified or weighed later, or new saves sort below it.
    PlantDayOptions options;
    options.today = kToday;
    options.workstation = kStation;
    // This is why the options are filled by hand: fill() has no argument for the time.
    options.now = QDateTime(kToday, QTime(8, 3));
    fillDemoPlant(plant().owner(), options);
    // One map serves both counts below, so classification and weighing are held to the same
    // instant that the plant was given.
    const QVariantMap now{{QStringLiteral("agora"), options.now}};
    // A time of exactly 08:03 already counts as too late. Halves still open have no classification
    // time, and a comparison with NULL does not select them.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE "
                                    "DATA_CLASSIFICACAO >= :agora OR DATA_CLASS_BANDA_B >= :agora"),
                     now),
              0);
    // Weighings are checked apart from the records because some of them belong to carcasses not
    // yet classified, and no record links to those.
    EXPECT_EQ(number(QStringLiteral(
                         "SELECT COUNT(*) FROM ZELTA_PEC.CARCACA_PESAGEM WHERE DATA_PESAGEM >= "
                         ":agora"),
                     now),
              0);
    // The line's order: the later the sequence, the later it was weighed and classified.
    EXPECT_EQ(number(QStringLiteral(
                  "SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE A JOIN ZELTA_PEC.REGISTRO_ABATE "
                  "B ON B.SEQUENCIA_ABATE = A.SEQUENCIA_ABATE + 1 AND B.DATA_ABATE = A.DATA_ABATE "
                  "WHERE B.DATA_CLASSIFICACAO <= A.DATA_CLASSIFICACAO")),
              0);
}

TEST_P(DemoPlantDayTest, FailureLeavesNothingBehind) {
    // A record already holding a key the day needs: the whole plant is refused.
    plant().owner().exec(QStringLiteral(
        "INSERT INTO ZELTA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CRACHA) VALUES (7, 'X')"));
    // The default day has 200 carcasses and needs key 7 for one of them, so the insert meets the
    // row placed above. The error must reach the caller as a DbError and not be swallowed.
    EXPECT_THROW(fill(), db::DbError);
    for (const char* table : {"ZELTA_FIS.EMPRESA", "ZELTA_PEC.PARAMETROS", "ZELTA_VEN.LAYOUT_EXP",
                              "ZELTA_PEC.LOTE_ABATE", "ZELTA_PEC.CARCACA_PESAGEM"}) {
        SCOPED_TRACE(table);
        // The table name is joined into the text because SQL parameters stand for values, not for
        // names. A count above 0 would mean that part of the plant was kept after the failure.
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), 0);
    }
    // The one row left is the record placed before the call. A count of 0 would mean that undoing
    // the plant had also removed data that was there first.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE")), 1);
}

// A TEST_P body runs only through an instantiation, so the tests above depend on this line to run
// at all.
INSTANTIATE_ON_BOTH_BACKENDS(DemoPlantDayTest);

}  // namespace
