// The carcass label layouts: one printed from fields line by line, one from ZPL templates
// (203 and 300 dpi), and an old one switched off. All print from the same label query.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include "DemoPlantParts.h"
#include "DemoRows.h"
#include "db/Database.h"

namespace demo {

namespace {

// Hex digits of the text's UTF-16LE bytes, as template placeholders marked UNICODE expect:
// labels carry accented words whatever code page the printing PC runs.
QString utf16Hex(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// One row per label: each requested half (":BANDA" A, B or AB) times the three pieces
// (ORIGEM 1 hindquarter, 2 plate, 3 forequarter) of the carcass whose badge begins with the
// badge's key, on the slaughter date and company. Plain columns only, written once for
// every backend; the printing engine wraps it to keep the pieces of each printer. Without a
// badge ("Etiqueta em Branco") it gives one row of nulls: the label's fixed text alone.
QString labelQuery() {
    return QStringLiteral(
               "SELECT P.ORIGEM, P.PECA, P.PECA_UNICODE, H.BANDA, R.ID_REGISTRO_ABATE, R.CRACHA, "
               "R.SEQUENCIA_ABATE, R.DATA_ABATE, L.NUMERO_LOTE, R.SEXO, R.NUMERO_BRINCO, "
               "E.DESCRICAO AS ESPECIE, Q.DESCRICAO AS QUALIDADE, TC.DESCRICAO AS CONFORMACAO, "
               "T.SIGLA AS TIPIFICACAO, D.SIGLA AS DESTINO, EMP.NOME AS EMPRESA, "
               "CASE H.BANDA WHEN 'B' THEN C.PESO2 ELSE C.PESO1 END AS PESO "
               "FROM ZELTA_PEC.REGISTRO_ABATE R "
               "JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
               "JOIN (SELECT 'A' AS BANDA FROM DUAL UNION ALL SELECT 'B' FROM DUAL) H "
               "ON (:BANDA = 'AB' OR H.BANDA = :BANDA) "
               "JOIN (SELECT 1 AS ORIGEM, 'TRASEIRO' AS PECA, '%1' AS PECA_UNICODE FROM DUAL "
               "UNION ALL SELECT 2, 'PONTA DE AGULHA', '%2' FROM DUAL "
               "UNION ALL SELECT 3, 'DIANTEIRO', '%3' FROM DUAL) P ON 1 = 1 "
               "LEFT JOIN ZELTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE "
               "LEFT JOIN ZELTA_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = "
               "R.ID_CARCACA_PESAGEM "
               "LEFT JOIN ZELTA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = "
               "CASE H.BANDA WHEN 'B' THEN R.ID_QUALIDADE_B ELSE R.ID_QUALIDADE END "
               "LEFT JOIN ZELTA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = "
               "CASE H.BANDA WHEN 'B' THEN R.ID_TIPIFICACAO_B ELSE R.ID_TIPIFICACAO END "
               "LEFT JOIN ZELTA_PEC.TIPIFICACAO_CARCACA TC "
               "ON TC.ID_TIPIFICACAO_CARCACA = R.ID_TIPIFICACAO_CARCACA "
               "LEFT JOIN ZELTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = COALESCE("
               "CASE H.BANDA WHEN 'B' THEN R.PROCEDENCIA_FINAL_B ELSE R.PROCEDENCIA_FINAL END, "
               "L.ID_DESTINO_ABATE) "
               "LEFT JOIN ZELTA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
               "WHERE SUBSTR(R.CRACHA, 1, 4) = SUBSTR(:CRACHA, 1, 4) "
               "AND R.DATA_ABATE = :DATA_ABATE AND R.CODIGO_EMPRESA = :EMPRESA "
               "UNION ALL SELECT 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
               "NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM DUAL "
               "WHERE CAST(:CRACHA AS VARCHAR(20)) IS NULL")
        .arg(utf16Hex(QStringLiteral("Quarto traseiro – carcaça")),
             utf16Hex(QStringLiteral("Ponta de agulha – carcaça")),
             utf16Hex(QStringLiteral("Quarto dianteiro – carcaça")));
}

// The company logo as the printer stores it: a ~DG download of a 64 x 16 dot picture, the
// word ZELTA in a 5 x 7 dot letter inside a frame, 8 bytes a row in hexadecimal.
QByteArray logoDownload() {
    static const char* const kLetters[5][7] = {
        {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
        {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
        {"#....", "#....", "#....", "#....", "#....", "#....", "#####"},  // L
        {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
        {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    };
    constexpr int kWidth = 64;
    constexpr int kHeight = 16;
    constexpr int kLeft = 17;  // the word's 29 dots centred
    constexpr int kTop = 4;
    QByteArray grf = QByteArrayLiteral("~DGR:LOGO.GRF,") +
                     QByteArray::number(kWidth / 8 * kHeight) + ',' +
                     QByteArray::number(kWidth / 8) + ',';
    for (int y = 0; y < kHeight; ++y) {
        quint64 row = 0;
        for (int x = 0; x < kWidth; ++x) {
            bool dot = y == 0 || y == kHeight - 1 || x == 0 || x == kWidth - 1;
            const int letter = (x - kLeft) / 6;
            const int column = (x - kLeft) % 6;
            if (x >= kLeft && letter < 5 && column < 5 && y >= kTop && y < kTop + 7)
                dot = dot || kLetters[letter][y - kTop][column] == '#';
            if (dot)
                row |= quint64(1) << (kWidth - 1 - x);
        }
        grf += QByteArray::number(row, 16).toUpper().rightJustified(kWidth / 4, '0');
    }
    return grf + "\r\n";
}

// A 100 x 80 mm label; coordinates are drawn for 203 dpi and scaled for denser heads.
QString zplTemplate(double scale) {
    auto d = [scale](int dots) { return QString::number(qRound(dots * scale)); };
    auto text = [&](int x, int y, int h, const QString& data) {
        return QStringLiteral("^FO%1,%2^A0N,%3,%3^FD%4^FS\n").arg(d(x), d(y), d(h), data);
    };
    QString zpl = QStringLiteral("^XA\n^CI28\n^PW%1\n^LL%2\n^LH0,0\n").arg(d(800), d(640));
    zpl += QStringLiteral("^FO%1,%2^XGR:LOGO.GRF,%3,%3^FS\n").arg(d(690), d(16), d(1));
    zpl += text(30, 20, 34, QStringLiteral("<<EMPRESA>>"));
    zpl += QStringLiteral("^FO%1,%2^GB%3,%4,%4^FS\n").arg(d(30), d(62), d(740), d(3));
    zpl += text(30, 80, 70, QStringLiteral("<<PECA>>"));
    zpl += text(680, 80, 70, QStringLiteral("<<BANDA>>"));
    zpl += text(30, 170, 32, QStringLiteral("CRACHA: <<CRACHA>>   SEQ.: <<SEQUENCIA_ABATE>>"));
    zpl += text(30, 210, 32, QStringLiteral("LOTE: <<NUMERO_LOTE>>   ABATE: <<DATA_ABATE>>"));
    zpl +=
        text(30, 250, 32, QStringLiteral("<<ESPECIE>>  SEXO: <<SEXO>>  BRINCO: <<NUMERO_BRINCO>>"));
    zpl += text(30, 290, 32, QStringLiteral("ACAB.: <<QUALIDADE>>  CONF.: <<CONFORMACAO>>"));
    zpl += text(30, 330, 32,
                QStringLiteral("DESTINO: <<DESTINO>> (<<TIPIFICACAO>>)   PESO: <<PESO>> KG"));
    zpl +=
        QStringLiteral("^FO%1,%2^BY%3^BCN,%4,Y,N,N^FD<<ID_REGISTRO_ABATE>><<BANDA>><<ORIGEM>>^FS\n")
            .arg(d(30), d(380), d(2), d(120));
    zpl += text(30, 580, 28, QStringLiteral("<<UNICODE PECA_UNICODE>>"));
    zpl += QStringLiteral("^PQ1,0,1,Y\n^XZ\n");
    return zpl;
}

struct Field {
    const char* kind;  // V = column of the label query, anything else fixed text
    const char* content;
    const char* format;
    int width;
};

// Lines of the field layout, as text a line printer or a file shows.
const std::vector<std::vector<Field>>& fieldLines() {
    static const std::vector<std::vector<Field>> lines = {
        {{"V", "EMPRESA", nullptr, 40}},
        {{"V", "PECA", nullptr, 18}, {"T", "BANDA ", nullptr, 6}, {"V", "BANDA", nullptr, 2}},
        {{"T", "CRACHA: ", nullptr, 8},
         {"V", "CRACHA", nullptr, 12},
         {"T", "SEQ.: ", nullptr, 6},
         {"V", "SEQUENCIA_ABATE", "FM0000", 6}},
        {{"T", "ABATE: ", nullptr, 7},
         {"V", "DATA_ABATE", "DD/MM/YYYY", 11},
         {"T", "LOTE: ", nullptr, 6},
         {"V", "NUMERO_LOTE", "FM999990", 8}},
        {{"V", "ESPECIE", nullptr, 10},
         {"T", "SEXO: ", nullptr, 6},
         {"V", "SEXO", nullptr, 2},
         {"T", "BRINCO: ", nullptr, 8},
         {"V", "NUMERO_BRINCO", nullptr, 16}},
        {{"T", "ACAB.: ", nullptr, 7},
         {"V", "QUALIDADE", nullptr, 14},
         {"T", "CONF.: ", nullptr, 7},
         {"V", "CONFORMACAO", nullptr, 14}},
        {{"T", "DESTINO: ", nullptr, 9},
         {"V", "DESTINO", nullptr, 5},
         {"T", "PESO: ", nullptr, 6},
         {"V", "PESO", "FM990D0", 6},
         {"T", " KG", nullptr, 3}},
    };
    return lines;
}

}  // namespace

void fillLabelLayouts(db::Database& owner) {
    const QString sql = labelQuery();
    RowBatch layouts(owner, QStringLiteral("ZELTA_VEN.LAYOUT_EXP"),
                     {QStringLiteral("ID_LAYOUT_EXP"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("ATIVO"), QStringLiteral("SQL"), QStringLiteral("NOVO_LAYOUT"),
                      QStringLiteral("LAYOUT_ETIQUETA"), QStringLiteral("LAYOUT_ETIQUETA_300DPI"),
                      QStringLiteral("LAYOUT_ETIQUETA_600DPI"), QStringLiteral("DATA_UTILIZACAO")});
    layouts.add({kFieldLayout, QStringLiteral("ETIQUETA CARCACA - TEXTO"), 1, sql, 0, QVariant(),
                 QVariant(), QVariant(), QVariant()});
    // No 600 dpi template: the plant has no such printer.
    layouts.add({kZplLayout, QStringLiteral("ETIQUETA CARCACA - ZPL"), 1, sql, 1, zplTemplate(1.0),
                 zplTemplate(300.0 / 203.0), QVariant(), QVariant()});
    layouts.add({kInactiveLayout, QStringLiteral("ETIQUETA CARCACA - MODELO 2019"), 0, sql, 0,
                 QVariant(), QVariant(), QVariant(), QVariant()});
    layouts.flush();

    RowBatch lines(owner, QStringLiteral("ZELTA_VEN.LAYOUT_EXP_REGISTRO"),
                   {QStringLiteral("ID_LAYOUT_EXP_REGISTRO"), QStringLiteral("ID_LAYOUT_EXP"),
                    QStringLiteral("ORDEM")});
    RowBatch fields(
        owner, QStringLiteral("ZELTA_VEN.LAYOUT_EXP_CAMPO"),
        {QStringLiteral("ID_LAYOUT_EXP_CAMPO"), QStringLiteral("ID_LAYOUT_EXP_REGISTRO"),
         QStringLiteral("ORDEM"), QStringLiteral("TIPO"), QStringLiteral("CONTEUDO"),
         QStringLiteral("FORMATO"), QStringLiteral("TAMANHO"), QStringLiteral("NOME")});
    int lineId = 0;
    int fieldId = 0;
    const auto& layoutLines = fieldLines();
    for (int l = 0; l < static_cast<int>(layoutLines.size()); ++l) {
        lines.add({++lineId, kFieldLayout, l + 1});
        int order = 0;
        for (const Field& f : layoutLines[static_cast<size_t>(l)]) {
            const bool column = QLatin1String(f.kind) == QLatin1String("V");
            fields.add(
                {++fieldId, lineId, ++order, QLatin1String(f.kind), QString::fromUtf8(f.content),
                 f.format ? QVariant(QLatin1String(f.format)) : QVariant(), f.width,
                 column ? QString::fromUtf8(f.content) : QStringLiteral("TEXTO_%1").arg(fieldId)});
        }
    }
    // The old layout printed the badge alone.
    lines.add({++lineId, kInactiveLayout, 1});
    fields.add({++fieldId, lineId, 1, QStringLiteral("V"), QStringLiteral("CRACHA"), QVariant(), 12,
                QStringLiteral("CRACHA")});
    lines.flush();
    fields.flush();

    // The company logo the ZPL template recalls, kept in the printers' memory by the GRF upload.
    owner.exec(QStringLiteral("INSERT INTO ZELTA_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) "
                              "VALUES (1, :descricao)"),
               {{QStringLiteral("descricao"), QStringLiteral("LOGOTIPO FRIGORIFICO")}});
    RowBatch files(owner, QStringLiteral("ZELTA_PCP.ARQUIVOS_GRF"),
                   {QStringLiteral("ID_ARQUIVOS_GRF"), QStringLiteral("ID_PACOTE_GRF"),
                    QStringLiteral("NOME_ARQUIVO"), QStringLiteral("ARQUIVO")});
    files.add({1, 1, QStringLiteral("LOGO.GRF"), logoDownload()});
    files.flush();
    owner.exec(QStringLiteral("INSERT INTO ZELTA_VEN.LAYOUT_EXP_GRF (ID_LAYOUT_EXP, ID_PACOTE_GRF) "
                              "VALUES (:layout, 1)"),
               {{QStringLiteral("layout"), kZplLayout}});
}

}  // namespace demo
