/*
 * Fills a test database with a plant's data, one INSERT at a time. Each builder method lays the
 * caller's columns over its own defaults, and row() turns the result into SQL. Keys come from a
 * counter kept per table in lastKey_, and methods return the key they used so that the caller can
 * link later rows to it. That makes order matter: a lot comes before its pens, and a carcass
 * before its weighing. Dates left to the defaults derive from the one day given at construction.
 */
#include "PlantBuilder.h"

#include <QStringList>
#include <algorithm>

#include "db/Database.h"
#include "db/Query.h"

// The caller's value wins over the default of the same name. What counts is that the column is
// present, not what it holds, so a null passed in replaces the default and is written as NULL.
// Because defaults is taken by value, the caller's own map stays as it was.
PlantBuilder::Columns PlantBuilder::merged(Columns defaults, const Columns& given) {
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        defaults.insert(it.key(), it.value());
    return defaults;
}

// day is the slaughter date that lots, carcasses and weighings take unless their columns name
// another.
PlantBuilder::PlantBuilder(db::Database& owner, const QDate& day) : owner_(owner), day_(day) {}

// Table and column names are pasted into the statement because a placeholder cannot stand for an
// identifier; the values are bound. {A: 1, B: 2} for table T gives "INSERT INTO T (A, B) VALUES
// (?, ?)".
void PlantBuilder::row(const QString& table, const Columns& columns) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    db::Query q(owner_);
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.keys().join(QStringLiteral(", ")),
                       marks.join(QStringLiteral(", "))));
    // The marks are positional, so values must be bound in the order of columns.keys(). Iterating
    // the same unchanged map gives that order.
    for (const QVariant& value : columns)
        q.addBind(value);
    q.exec();
}

// Takes the key the caller gave, or the next number for the table. A given key only ever raises
// the counter: on a new table, giving 10 makes the next one 11, giving 5 then returns 5, and the
// one after is 12. Only keys passed through this builder are counted; rows put into the table by
// other means are not seen, and a key given twice is not noticed here.
int PlantBuilder::nextKey(const QString& table, const QString& keyColumn, const Columns& columns) {
    int& last = lastKey_[table];
    if (columns.contains(keyColumn)) {
        last = std::max(last, columns.value(keyColumn).toInt());
        return columns.value(keyColumn).toInt();
    }
    return ++last;
}

// The code is the caller's and does not touch the key counter, so each company needs a code of its
// own.
int PlantBuilder::company(int code, const Columns& columns) {
    row(QStringLiteral("ZELTA_FIS.EMPRESA"),
        merged({{QStringLiteral("CODIGO_EMPRESA"), code},
                {QStringLiteral("NOME"), QStringLiteral("FRIGORIFICO DE TESTE %1").arg(code)}},
               columns));
    return code;
}

// Adds a row at every call instead of changing an earlier one, so all settings a test wants belong
// in a single call.
void PlantBuilder::settings(const Columns& columns) {
    row(QStringLiteral("ZELTA.CONFIG_ZELTA"),
        merged({{QStringLiteral("TIPO_SEQUENCIA_ABATE"), QStringLiteral("E")},
                {QStringLiteral("ATIVA_LOG_AUDITORIA"), 1}},
               columns));
}

// Like settings(), one call adds one row. It belongs to kCompany unless columns names another
// CODIGO_EMPRESA.
void PlantBuilder::parameters(const Columns& columns) {
    row(QStringLiteral("ZELTA_PEC.PARAMETROS"),
        merged({{QStringLiteral("CODIGO_EMPRESA"), kCompany},
                {QStringLiteral("QUANTIDADE_ETIQUETAS"), 1},
                {QStringLiteral("MODO_CLASSIFICACAO_FINAL"), 0},
                {QStringLiteral("UTILIZA_ETIQUETAS_SIMULTANEAS"), 0}},
               columns));
}

// The defaults describe a station with a serial reader on COM1 (9600 baud, 8 data bits, 1 stop
// bit, no parity or flow control) and one printer on LPT1. The end-of-read text is a real carriage
// return character, not a backslash followed by r.
int PlantBuilder::workstation(const QString& name, const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_PCP.PARAMETRO_BALANCA");
    // The key is settled before merging. If the caller gave one, nextKey returns that same number,
    // so the row written and the id returned agree. The other methods that use nextKey rely on
    // this too.
    const int id = nextKey(table, QStringLiteral("ID_PARAMETRO_BALANCA"), columns);
    row(table, merged({{QStringLiteral("ID_PARAMETRO_BALANCA"), id},
                       {QStringLiteral("ESTACAO"), name},
                       {QStringLiteral("CODIGO_EMPRESA"), kCompany},
                       {QStringLiteral("PORTA_LEITOR"), QStringLiteral("COM1")},
                       {QStringLiteral("TIPO_LEITOR"), QStringLiteral("S")},
                       {QStringLiteral("STRING_FIM_LEITOR"), QStringLiteral("\r")},
                       {QStringLiteral("BITS_SEGUNDOS_LEITOR"), 9600},
                       {QStringLiteral("BITS_DADOS_LEITOR"), 8},
                       {QStringLiteral("BITS_PARADA_LEITOR"), 1.0},
                       {QStringLiteral("PARIDADE_LEITOR"), QStringLiteral("NENHUM")},
                       {QStringLiteral("CONTROLE_FLUXO_LEITOR"), QStringLiteral("NENHUM")},
                       {QStringLiteral("TERMINAL_SEM_PORTA_SERIAL"), 0},
                       {QStringLiteral("TERMINAL_DIF"), 0},
                       {QStringLiteral("QTDE_IMPRESSORAS_ESTACAO"), 1},
                       {QStringLiteral("PORTA_IMPRESSORA_1"), QStringLiteral("LPT1")},
                       {QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA"), 1}},
                      columns));
    return id;
}

// The line belongs to kCompany and has its storage plan switched off; a test that needs the plan
// passes UTILIZA_PLANO_ARMAZENAGEM.
int PlantBuilder::productionLine(const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_PCP.LINHA_PRODUCAO");
    const int id = nextKey(table, QStringLiteral("ID_LINHA_PRODUCAO"), columns);
    row(table, merged({{QStringLiteral("ID_LINHA_PRODUCAO"), id},
                       {QStringLiteral("CODIGO_EMPRESA"), kCompany},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("ABATE BOVINOS")},
                       {QStringLiteral("UTILIZA_PLANO_ARMAZENAGEM"), 0}},
                      columns));
    return id;
}

// Writes two rows with one key: a cattle purchase order and the lot that points to it. The caller
// passes the columns of both in one map, and the four listed below are moved to the order. For
// example, ID_LOTE_ABATE 7 with ID_PROPRIEDADE_RURAL 3 gives order 7 on property 3, and lot 7 with
// NUMERO_LOTE 1007 and no property column.
int PlantBuilder::lot(const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_PEC.LOTE_ABATE");
    const int id = nextKey(table, QStringLiteral("ID_LOTE_ABATE"), columns);
    Columns order = {{QStringLiteral("ID_ORDEM_COMPRA_GADO"), id},
                     {QStringLiteral("CODIGO_EMPRESA"), kCompany}};
    // A copy, because take() below removes the order's columns, which must not be written to the
    // lot's row as well.
    Columns lotColumns = columns;
    for (const QString& column :
         {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("ID_LINHA_PRODUCAO"),
          QStringLiteral("ID_PROPRIEDADE_RURAL"), QStringLiteral("ID_ENTIDADE_PROPRIETARIO")}) {
        // The insert replaces the default company when the caller names one; the other three
        // columns are written only if given.
        if (lotColumns.contains(column))
            order.insert(column, lotColumns.take(column));
    }
    // The order goes in first, since the lot's row refers to its key.
    row(QStringLiteral("ZELTA_PEC.ORDEM_COMPRA_GADO"), order);
    row(table, merged({{QStringLiteral("ID_LOTE_ABATE"), id},
                       {QStringLiteral("ID_ORDEM_COMPRA_GADO"), id},
                       {QStringLiteral("NUMERO_LOTE"), 1000 + id},
                       {QStringLiteral("SEQUENCIA"), id},
                       {QStringLiteral("DATA_ABATE"), day_.startOfDay()}},
                      lotColumns));
    return id;
}

// The lot must be a key returned by lot(). The pen's name follows its own key, so pen 4 is "C4",
// whichever lot it belongs to.
int PlantBuilder::pen(int lot, int quantidade, const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_PEC.LOTE_ABATE_CURRAL");
    const int id = nextKey(table, QStringLiteral("ID_LOTE_ABATE_CURRAL"), columns);
    row(table, merged({{QStringLiteral("ID_LOTE_ABATE_CURRAL"), id},
                       {QStringLiteral("ID_LOTE_ABATE"), lot},
                       {QStringLiteral("CURRAL"), QStringLiteral("C%1").arg(id)},
                       {QStringLiteral("QUANTIDADE"), quantidade}},
                      columns));
    return id;
}

// Name, tax number and registration are built from the key, so each property can be told apart on
// a label or in a query. Key 3 gives "FAZENDA 3", 11.222.333/0001-03 and PR-000003. The padding is
// a minimum width: key 100 simply gets three digits.
int PlantBuilder::ruralProperty(const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_PEC.PROPRIEDADE_RURAL");
    const int id = nextKey(table, QStringLiteral("ID_PROPRIEDADE_RURAL"), columns);
    row(table, merged({{QStringLiteral("ID_PROPRIEDADE_RURAL"), id},
                       {QStringLiteral("NOME"), QStringLiteral("FAZENDA %1").arg(id)},
                       {QStringLiteral("CNPJ_PROPRIEDADE"),
                        QStringLiteral("11.222.333/0001-%1").arg(id, 2, 10, QLatin1Char('0'))},
                       {QStringLiteral("INSCRICAO_PRODUTOR"),
                        QStringLiteral("PR-%1").arg(id, 6, 10, QLatin1Char('0'))}},
                      columns));
    return id;
}

// The identity texts follow the key as in ruralProperty(): key 5 gives 123.456.789-05 and
// RG-000005.
int PlantBuilder::supplier(const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_VEN.ENTIDADE");
    const int id = nextKey(table, QStringLiteral("ID_ENTIDADE"), columns);
    row(table, merged({{QStringLiteral("ID_ENTIDADE"), id},
                       {QStringLiteral("NOME"), QStringLiteral("PECUARISTA %1").arg(id)},
                       {QStringLiteral("CPF_CNPJ"),
                        QStringLiteral("123.456.789-%1").arg(id, 2, 10, QLatin1Char('0'))},
                       {QStringLiteral("RG_INSCRICAO"),
                        QStringLiteral("RG-%1").arg(id, 6, 10, QLatin1Char('0'))}},
                      columns));
    return id;
}

// Adds one species to the lot's purchase order, always 10 head; call it again for a further
// species. It finds the order by the lot's own key, so it fits lots whose ID_ORDEM_COMPRA_GADO was
// left to the default.
void PlantBuilder::purchased(int lot, int species) {
    const QString table = QStringLiteral("ZELTA_PEC.ITEM_ORDEM_COMPRA_GADO");
    // The lot's purchase order has the lot's key (lot()).
    row(table, {{QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"),
                 nextKey(table, QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"), {})},
                {QStringLiteral("ID_ORDEM_COMPRA_GADO"), lot},
                {QStringLiteral("ID_ESPECIE_GADO"), species},
                {QStringLiteral("QUANTIDADE"), 10}});
}

// The shared path of the lookup tables that carry an ATIVO column. Rows are active by default, and
// a test makes an inactive one by passing ATIVO 0, because the caller's columns are merged last.
int PlantBuilder::reference(const QString& table, const QString& keyColumn, Columns defaults,
                            const Columns& columns) {
    const int id = nextKey(table, keyColumn, columns);
    defaults.insert(keyColumn, id);
    defaults.insert(QStringLiteral("ATIVO"), 1);
    row(table, merged(defaults, columns));
    return id;
}

// The key is returned for purchased(), which links a lot to its species.
int PlantBuilder::species(const QString& descricao, const QString& sexo, const Columns& columns) {
    return reference(QStringLiteral("ZELTA_PEC.ESPECIE_GADO"), QStringLiteral("ID_ESPECIE_GADO"),
                     {{QStringLiteral("DESCRICAO"), descricao}, {QStringLiteral("SEXO"), sexo}},
                     columns);
}

// The sigla doubles as the description, so a test that must tell the two apart passes DESCRICAO
// itself. The defaults also set type "P" and no chronology requirement.
int PlantBuilder::destination(const QString& sigla, const Columns& columns) {
    return reference(QStringLiteral("ZELTA_PEC.DESTINO_ABATE"), QStringLiteral("ID_DESTINO_ABATE"),
                     {{QStringLiteral("SIGLA"), sigla},
                      {QStringLiteral("DESCRICAO"), sigla},
                      {QStringLiteral("TIPO_DESTINO"), QStringLiteral("P")},
                      {QStringLiteral("EXIGENCIA_CRONOLOGIA"), 0}},
                     columns);
}

int PlantBuilder::quality(const QString& descricao, const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_PEC.QUALIDADE_CARCACA");
    return reference(table, QStringLiteral("ID_QUALIDADE_CARCACA"),
                     {{QStringLiteral("DESCRICAO"), descricao}}, columns);
}

// Writes TIPIFICACAO_GADO, while conformation() writes TIPIFICACAO_CARCACA. The two tables count
// their keys separately, so a key from one means nothing in the other.
int PlantBuilder::typification(const QString& descricao, const Columns& columns) {
    return reference(
        QStringLiteral("ZELTA_PEC.TIPIFICACAO_GADO"), QStringLiteral("ID_TIPIFICACAO_GADO"),
        {{QStringLiteral("DESCRICAO"), descricao}, {QStringLiteral("DESCONTO"), 0}}, columns);
}

int PlantBuilder::conformation(const QString& descricao, const Columns& columns) {
    return reference(QStringLiteral("ZELTA_PEC.TIPIFICACAO_CARCACA"),
                     QStringLiteral("ID_TIPIFICACAO_CARCACA"),
                     {{QStringLiteral("DESCRICAO"), descricao}}, columns);
}

// Writes its row directly, not through reference(), so no ATIVO column is set. The two month
// limits are stored as given, without a check that they are in order or that ranges do not
// overlap.
int PlantBuilder::age(const QString& descricao, int fromMonths, int toMonths,
                      const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_PEC.IDADE");
    const int id = nextKey(table, QStringLiteral("ID_IDADE"), columns);
    row(table, merged({{QStringLiteral("ID_IDADE"), id},
                       {QStringLiteral("DESCRICAO"), descricao},
                       {QStringLiteral("MESES_INICIO"), fromMonths},
                       {QStringLiteral("MESES_FIM"), toMonths}},
                      columns));
    return id;
}

// The code and the description are separate here, unlike the reasons and destinations, where one
// text fills both.
int PlantBuilder::occurrence(const QString& codigo, const QString& descricao,
                             const Columns& columns) {
    return reference(
        QStringLiteral("ZELTA_PEC.OCORRENCIA_QUALIDADE"), QStringLiteral("ID_OCORRENCIA_QUALIDADE"),
        {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("DESCRICAO"), descricao}}, columns);
}

// One text fills both SIGLA and DESCRICAO unless columns gives a description.
int PlantBuilder::disqualificationReason(const QString& sigla, const Columns& columns) {
    return reference(QStringLiteral("ZELTA_PEC.MOTIVO_DESCLASSIFICACAO"),
                     QStringLiteral("ID_MOTIVO_DESCLASSIFICACAO"),
                     {{QStringLiteral("SIGLA"), sigla}, {QStringLiteral("DESCRICAO"), sigla}},
                     columns);
}

// Ties a reason to a destination. The reason is stored as text, not as the key that
// disqualificationReason() returns, while the destination is the key from destination(). There are
// no column overrides, so the key always comes from the counter.
int PlantBuilder::destinationRule(int destination, const QString& reason, int desclassifica) {
    const QString table = QStringLiteral("ZELTA_PEC.DESTINO_ABATE_MOTIVO");
    const int id = nextKey(table, QStringLiteral("ID_DESTINO_ABATE_MOTIVO"), {});
    row(table, {{QStringLiteral("ID_DESTINO_ABATE_MOTIVO"), id},
                {QStringLiteral("ID_DESTINO_ABATE"), destination},
                {QStringLiteral("MOTIVO_DESCLASSIFICACAO"), reason},
                {QStringLiteral("DESCLASSIFICA"), desclassifica}});
    return id;
}

// mayTypeBadges is a QVariant so that a test can store NULL as well as a number. The username also
// serves as the name.
int PlantBuilder::employee(const QString& username, const QVariant& mayTypeBadges,
                           const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_RH.FUNCIONARIO");
    const int id = nextKey(table, QStringLiteral("ID_FUNCIONARIO"), columns);
    row(table, merged({{QStringLiteral("ID_FUNCIONARIO"), id},
                       {QStringLiteral("NOME"), username},
                       {QStringLiteral("USERNAME"), username},
                       {QStringLiteral("PERMITE_DIGIT_MANUAL_CRACHA"), mayTypeBadges}},
                      columns));
    return id;
}

// The document number is "SP" and the key padded to nine digits: key 12 gives SP000000012. The
// birth date is stored as the start of that day.
int PlantBuilder::document(const QDate& birth, const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_PEC.DIA");
    const int id = nextKey(table, QStringLiteral("ID_DIA"), columns);
    row(table, merged({{QStringLiteral("ID_DIA"), id},
                       {QStringLiteral("NUMERO_DIA"),
                        QStringLiteral("SP%1").arg(id, 9, 10, QLatin1Char('0'))},
                       {QStringLiteral("DATA_NASCIMENTO"), birth.startOfDay()}},
                      columns));
    return id;
}

// The badge is the sequence padded to four digits: 61 gives "0061". carcassLabelQuery() compares
// only the first four characters, so 10000 would share "1000" with sequence 1000; keep sequences
// at 9999 or below when labels matter. No lot is set by default, and that query joins the lot, so
// a carcass without ID_LOTE_ABATE gives no label rows.
int PlantBuilder::carcass(int sequence, const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_PEC.REGISTRO_ABATE");
    const int id = nextKey(table, QStringLiteral("ID_REGISTRO_ABATE"), columns);
    row(table, merged({{QStringLiteral("ID_REGISTRO_ABATE"), id},
                       {QStringLiteral("CODIGO_EMPRESA"), kCompany},
                       {QStringLiteral("DATA_ABATE"), day_.startOfDay()},
                       {QStringLiteral("SEQUENCIA_ABATE"), sequence},
                       {QStringLiteral("CRACHA"),
                        QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0'))}},
                      columns));
    return id;
}

// Only inserts the weighing; lotWeighing() and weighing() link it to a lot or a carcass. The time
// is 3600 seconds after the day's start. The two halves weigh differently, 120.5 and 118.5, so a
// value taken from the wrong half shows.
int PlantBuilder::insertWeighing(const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_PEC.CARCACA_PESAGEM");
    const int id = nextKey(table, QStringLiteral("ID_CARCACA_PESAGEM"), columns);
    row(table, merged({{QStringLiteral("ID_CARCACA_PESAGEM"), id},
                       {QStringLiteral("NOME_TERMINAL"), QLatin1String(kScale)},
                       {QStringLiteral("DATA_PESAGEM"), day_.startOfDay().addSecs(3600)},
                       {QStringLiteral("PESO1"), 120.5},
                       {QStringLiteral("PESO2"), 118.5},
                       {QStringLiteral("LIBERADO_SAIDA"), 0}},
                      columns));
    return id;
}

// Links the weighing to the lot alone; no carcass row is changed.
int PlantBuilder::lotWeighing(int lot, const Columns& columns) {
    return insertWeighing(merged({{QStringLiteral("ID_LOTE_ABATE"), lot}}, columns));
}

// The link is held by the carcass, so the weighing is inserted first and its key then written to
// the carcass's row. The carcass must already exist, or the UPDATE matches nothing and the
// weighing stays unlinked. A second call moves the carcass to the newer weighing and leaves the
// older row in place.
int PlantBuilder::weighing(int carcassId, const Columns& columns) {
    const int id = insertWeighing(columns);
    owner_.exec(QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_CARCACA_PESAGEM = :w "
                               "WHERE ID_REGISTRO_ABATE = :r"),
                {{QStringLiteral("w"), id}, {QStringLiteral("r"), carcassId}});
    return id;
}

// Writes a layout with its lines and their fields as three levels of rows. The id is the caller's
// and does not come from the counter. NOVO_LAYOUT becomes 1 only when LAYOUT_ETIQUETA is given and
// there are no lines; the caller's columns can still override it.
int PlantBuilder::labelLayout(int id, const QString& sql, const QList<Line>& lines,
                              const Columns& columns) {
    row(QStringLiteral("ZELTA_VEN.LAYOUT_EXP"),
        merged({{QStringLiteral("ID_LAYOUT_EXP"), id},
                {QStringLiteral("DESCRICAO"), QStringLiteral("TESTE")},
                {QStringLiteral("ATIVO"), 1},
                {QStringLiteral("SQL"), sql},
                {QStringLiteral("NOVO_LAYOUT"),
                 columns.contains(QStringLiteral("LAYOUT_ETIQUETA")) && lines.isEmpty() ? 1 : 0}},
               columns));
    // Lines and fields go in last to first, so insertion order runs against ORDEM and cannot stand
    // in for it. An empty list writes no rows.
    for (qsizetype l = lines.size(); l-- > 0;) {
        // Child keys are built from the parent's: in layout 7 the second line is 701 with ORDEM 2,
        // and its third field is 70102 with ORDEM 3. This leaves room for 100 lines per layout and
        // 100 fields per line; a line at index 100 of layout 7 would get 800, the first line of
        // layout 8.
        const int lineId = id * 100 + static_cast<int>(l);
        row(QStringLiteral("ZELTA_VEN.LAYOUT_EXP_REGISTRO"),
            {{QStringLiteral("ID_LAYOUT_EXP_REGISTRO"), lineId},
             {QStringLiteral("ID_LAYOUT_EXP"), id},
             {QStringLiteral("ORDEM"), static_cast<int>(l) + 1}});
        const Line& line = lines[l];
        for (qsizetype f = line.size(); f-- > 0;) {
            const Field& field = line[f];
            // An empty format is bound as a null string, so the column holds NULL instead of an
            // empty text.
            row(QStringLiteral("ZELTA_VEN.LAYOUT_EXP_CAMPO"),
                {{QStringLiteral("ID_LAYOUT_EXP_CAMPO"), lineId * 100 + static_cast<int>(f)},
                 {QStringLiteral("ID_LAYOUT_EXP_REGISTRO"), lineId},
                 {QStringLiteral("ORDEM"), static_cast<int>(f) + 1},
                 {QStringLiteral("TIPO"), field.tipo},
                 {QStringLiteral("CONTEUDO"), field.conteudo},
                 {QStringLiteral("FORMATO"), field.formato.isEmpty()
                                                 ? QVariant(QMetaType::fromType<QString>())
                                                 : QVariant(field.formato)},
                 {QStringLiteral("TAMANHO"), field.tamanho},
                 {QStringLiteral("NOME"), QStringLiteral("CAMPO")}});
        }
    }
    return id;
}

// Expects :BANDA, :CRACHA, :DATA_ABATE and :EMPRESA. One matching carcass with 'AB' gives 2 x 3 =
// 6 rows, with 'A' only 3. A half's own destination comes before the lot's, and a carcass not yet
// weighed still prints, with a null weight. With a null :CRACHA the first SELECT matches nothing
// and only the blank row comes back. Both sides of UNION ALL must keep the same nine columns, and
// no row order is promised.
QString PlantBuilder::carcassLabelQuery() {
    // Each requested half (":BANDA" A, B or AB) times the three pieces of the carcass whose
    // badge begins with the badge's key; plain columns, so one text serves both backends. The
    // row after UNION ALL is the blank label's: no badge, every value empty.
    return QStringLiteral(
        "SELECT P.ORIGEM, P.PECA, H.BANDA, R.CRACHA, R.SEQUENCIA_ABATE, R.DATA_ABATE, "
        "L.NUMERO_LOTE, D.SIGLA AS DESTINO, "
        "CASE H.BANDA WHEN 'B' THEN C.PESO2 ELSE C.PESO1 END AS PESO "
        "FROM ZELTA_PEC.REGISTRO_ABATE R "
        "JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
        "JOIN (SELECT 'A' AS BANDA FROM DUAL UNION ALL SELECT 'B' FROM DUAL) H "
        "ON (:BANDA = 'AB' OR H.BANDA = :BANDA) "
        "JOIN (SELECT 1 AS ORIGEM, 'TRASEIRO' AS PECA FROM DUAL "
        "UNION ALL SELECT 2, 'PONTA DE AGULHA' FROM DUAL "
        "UNION ALL SELECT 3, 'DIANTEIRO' FROM DUAL) P ON 1 = 1 "
        "LEFT JOIN ZELTA_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
        "LEFT JOIN ZELTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = COALESCE("
        "CASE H.BANDA WHEN 'B' THEN R.PROCEDENCIA_FINAL_B ELSE R.PROCEDENCIA_FINAL END, "
        "L.ID_DESTINO_ABATE) "
        "WHERE SUBSTR(R.CRACHA, 1, 4) = SUBSTR(:CRACHA, 1, 4) "
        "AND R.DATA_ABATE = :DATA_ABATE AND R.CODIGO_EMPRESA = :EMPRESA "
        "UNION ALL SELECT 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM DUAL "
        "WHERE CAST(:CRACHA AS VARCHAR(20)) IS NULL");
}

// A ready layout over carcassLabelQuery(). The names given to value() must be column names of that
// query, so renaming an alias there means changing it here. The number beside each text is its
// length with the trailing blank, such as 8 for "CRACHA: ". The widths add up to 26, 32, 32 and
// 29.
int PlantBuilder::carcassLabelLayout(int id, const Columns& columns) {
    const QList<Line> lines = {
        {value(QStringLiteral("PECA"), 18), text(QStringLiteral("BANDA "), 6),
         value(QStringLiteral("BANDA"), 2)},
        {text(QStringLiteral("CRACHA: "), 8), value(QStringLiteral("CRACHA"), 12),
         text(QStringLiteral("SEQ.: "), 6),
         value(QStringLiteral("SEQUENCIA_ABATE"), 6, QStringLiteral("FM0000"))},
        {text(QStringLiteral("ABATE: "), 7),
         value(QStringLiteral("DATA_ABATE"), 11, QStringLiteral("DD/MM/YYYY")),
         text(QStringLiteral("LOTE: "), 6),
         value(QStringLiteral("NUMERO_LOTE"), 8, QStringLiteral("FM999990"))},
        {text(QStringLiteral("DESTINO: "), 9), value(QStringLiteral("DESTINO"), 5),
         text(QStringLiteral("PESO: "), 6),
         value(QStringLiteral("PESO"), 6, QStringLiteral("FM990D0")),
         text(QStringLiteral(" KG"), 3)},
    };
    // DESCRICAO passes through two merges: it replaces labelLayout()'s "TESTE" and yields to a
    // description from the caller.
    return labelLayout(
        id, carcassLabelQuery(), lines,
        merged({{QStringLiteral("DESCRICAO"), QStringLiteral("ETIQUETA CARCACA")}}, columns));
}
