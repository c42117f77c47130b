#include "PlantBuilder.h"

#include <QStringList>
#include <algorithm>

#include "db/Database.h"
#include "db/Query.h"

namespace {

// The case's columns over the defaults.
PlantBuilder::Columns merged(PlantBuilder::Columns defaults, const PlantBuilder::Columns& given) {
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        defaults.insert(it.key(), it.value());
    return defaults;
}

}  // namespace

PlantBuilder::PlantBuilder(db::Database& owner, const QDate& day) : owner_(owner), day_(day) {}

void PlantBuilder::row(const QString& table, const Columns& columns) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    db::Query q(owner_);
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.keys().join(QStringLiteral(", ")),
                       marks.join(QStringLiteral(", "))));
    for (const QVariant& value : columns)
        q.addBind(value);
    q.exec();
}

int PlantBuilder::nextKey(const QString& table, const QString& keyColumn, const Columns& columns) {
    int& last = lastKey_[table];
    if (columns.contains(keyColumn)) {
        last = std::max(last, columns.value(keyColumn).toInt());
        return columns.value(keyColumn).toInt();
    }
    return ++last;
}

int PlantBuilder::company(int code, const Columns& columns) {
    row(QStringLiteral("ZELTA_FIS.EMPRESA"),
        merged({{QStringLiteral("CODIGO_EMPRESA"), code},
                {QStringLiteral("NOME"), QStringLiteral("FRIGORIFICO DE TESTE %1").arg(code)}},
               columns));
    return code;
}

void PlantBuilder::parameters(const Columns& columns) {
    row(QStringLiteral("ZELTA_PEC.PARAMETROS"),
        merged({{QStringLiteral("CODIGO_EMPRESA"), kCompany},
                {QStringLiteral("QUANTIDADE_ETIQUETAS"), 1},
                {QStringLiteral("MODO_CLASSIFICACAO_FINAL"), 0},
                {QStringLiteral("UTILIZA_ETIQUETAS_SIMULTANEAS"), 0}},
               columns));
}

int PlantBuilder::workstation(const QString& name, const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_PCP.PARAMETRO_BALANCA");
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
                       {QStringLiteral("QTDE_IMPRESSORAS_ESTACAO"), 1},
                       {QStringLiteral("PORTA_IMPRESSORA_1"), QStringLiteral("LPT1")},
                       {QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA"), 1}},
                      columns));
    return id;
}

int PlantBuilder::lot(const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_PEC.LOTE_ABATE");
    const int id = nextKey(table, QStringLiteral("ID_LOTE_ABATE"), columns);
    row(QStringLiteral("ZELTA_PEC.ORDEM_COMPRA_GADO"),
        {{QStringLiteral("ID_ORDEM_COMPRA_GADO"), id},
         {QStringLiteral("CODIGO_EMPRESA"),
          columns.value(QStringLiteral("CODIGO_EMPRESA"), kCompany)}});
    Columns lotColumns = columns;
    lotColumns.remove(QStringLiteral("CODIGO_EMPRESA"));
    row(table, merged({{QStringLiteral("ID_LOTE_ABATE"), id},
                       {QStringLiteral("ID_ORDEM_COMPRA_GADO"), id},
                       {QStringLiteral("NUMERO_LOTE"), 1000 + id},
                       {QStringLiteral("SEQUENCIA"), id},
                       {QStringLiteral("DATA_ABATE"), day_.startOfDay()}},
                      lotColumns));
    return id;
}

int PlantBuilder::reference(const QString& table, const QString& keyColumn, Columns defaults,
                            const Columns& columns) {
    const int id = nextKey(table, keyColumn, columns);
    defaults.insert(keyColumn, id);
    defaults.insert(QStringLiteral("ATIVO"), 1);
    row(table, merged(defaults, columns));
    return id;
}

int PlantBuilder::species(const QString& descricao, const QString& sexo, const Columns& columns) {
    return reference(QStringLiteral("ZELTA_PEC.ESPECIE_GADO"), QStringLiteral("ID_ESPECIE_GADO"),
                     {{QStringLiteral("DESCRICAO"), descricao}, {QStringLiteral("SEXO"), sexo}},
                     columns);
}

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

int PlantBuilder::weighing(int carcassId, const Columns& columns) {
    const QString table = QStringLiteral("ZELTA_PEC.CARCACA_PESAGEM");
    const int id = nextKey(table, QStringLiteral("ID_CARCACA_PESAGEM"), columns);
    row(table, merged({{QStringLiteral("ID_CARCACA_PESAGEM"), id},
                       {QStringLiteral("NOME_TERMINAL"), QStringLiteral("BALANCA-TESTE")},
                       {QStringLiteral("DATA_PESAGEM"), day_.startOfDay().addSecs(3600)},
                       {QStringLiteral("PESO1"), 120.5},
                       {QStringLiteral("PESO2"), 118.5},
                       {QStringLiteral("LIBERADO_SAIDA"), 0}},
                      columns));
    owner_.exec(QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_CARCACA_PESAGEM = :w "
                               "WHERE ID_REGISTRO_ABATE = :r"),
                {{QStringLiteral("w"), id}, {QStringLiteral("r"), carcassId}});
    return id;
}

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
    for (qsizetype l = lines.size(); l-- > 0;) {
        const int lineId = id * 100 + static_cast<int>(l);
        row(QStringLiteral("ZELTA_VEN.LAYOUT_EXP_REGISTRO"),
            {{QStringLiteral("ID_LAYOUT_EXP_REGISTRO"), lineId},
             {QStringLiteral("ID_LAYOUT_EXP"), id},
             {QStringLiteral("ORDEM"), static_cast<int>(l) + 1}});
        const Line& line = lines[l];
        for (qsizetype f = line.size(); f-- > 0;) {
            const Field& field = line[f];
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
