#pragma once
// Builds, on an empty test plant, only the rows a case needs: a case names what matters to it
// and takes readable defaults for the rest, so what it checks is in the case and no case depends
// on the demo plant's day.
//
//   PlantBuilder b(plant().owner());
//   b.carcass(42, {{"CRACHA", "0042/11"}});           // company 1, slaughtered on b.day()
//   b.labelLayout(20, kSql, {{b.text("ABATE:", 7), b.value("DATA_ABATE", 10, "DD/MM/YYYY")}});
//
// Columns are the substitute schema's own (db/schema/TABLES.md); a column given replaces its
// default, and a key not given is the table's next free one.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace db {
class Database;
}

class PlantBuilder final {
  public:
    using Columns = QVariantMap;

    // One field of a field layout line: TIPO "V" prints a column of the label query, "T" (or any
    // other) prints CONTEUDO as it is; FORMATO is a TO_CHAR model, null when empty.
    struct Field {
        QString tipo;
        QString conteudo;
        QString formato;
        int tamanho = 0;
    };
    using Line = QList<Field>;
    static Field value(const QString& column, int tamanho, const QString& formato = {}) {
        return {QStringLiteral("V"), column, formato, tamanho};
    }
    static Field text(const QString& literal, int tamanho) {
        return {QStringLiteral("T"), literal, {}, tamanho};
    }

    static constexpr int kCompany = 1;
    // The scale whose weighings weighing() and lotWeighing() write (NOME_TERMINAL); a station
    // links them only when the scale has a workstation row of its kind (workstation(kScale)).
    static constexpr const char* kScale = "BALANCA-TESTE";

    explicit PlantBuilder(db::Database& owner, const QDate& day = QDate(2026, 3, 2));

    // The given columns over the defaults, as every builder below takes a case's columns.
    static Columns merged(Columns defaults, const Columns& given);

    // The slaughter day every record and lot takes unless a case gives its own.
    QDate day() const { return day_; }

    // Any row of any table; what the named builders below come down to.
    void row(const QString& table, const Columns& columns);

    // ZELTA_FIS.EMPRESA.
    int company(int code = kCompany, const Columns& columns = {});
    // ZELTA.CONFIG_ZELTA, the suite's single row of global settings: slaughter sequences
    // numbered per company (TIPO_SEQUENCIA_ABATE "E"), no per-lot lists (CODIGO_PAIS_EMPRESA
    // empty), no audit lines (ATIVA_LOG_AUDITORIA 1; 0 writes them).
    void settings(const Columns& columns = {});
    // ZELTA_PEC.PARAMETROS of the company (one label per piece, layout none, every switch off).
    void parameters(const Columns& columns = {});
    // ZELTA_PCP.PARAMETRO_BALANCA: a workstation of the company with its device row (a serial
    // reader on COM1, not a final-inspection (DIF) terminal, no scale, one printer on LPT1 at
    // 203 dpi).
    int workstation(const QString& name, const Columns& columns = {});
    // ZELTA_PCP.LINHA_PRODUCAO of the company, without a storage plan.
    int productionLine(const Columns& columns = {});
    // ZELTA_PEC.ORDEM_COMPRA_GADO and its ZELTA_PEC.LOTE_ABATE (number 1000 + key) on the day.
    // CODIGO_EMPRESA, ID_LINHA_PRODUCAO, ID_PROPRIEDADE_RURAL and ID_ENTIDADE_PROPRIETARIO are
    // the order's; the other columns the lot's.
    int lot(const Columns& columns = {});
    // ZELTA_PEC.LOTE_ABATE_CURRAL: a pen of the lot holding that many heads.
    int pen(int lot, int quantidade, const Columns& columns = {});
    // ZELTA_PEC.PROPRIEDADE_RURAL: a farm with its CNPJ and producer registration.
    int ruralProperty(const Columns& columns = {});
    // ZELTA_VEN.ENTIDADE: a supplier (the owner of a purchase order) with CPF/CNPJ and
    // registration.
    int supplier(const Columns& columns = {});
    // ZELTA_PEC.ITEM_ORDEM_COMPRA_GADO: the lot's purchase order bought animals of the species,
    // which is what makes the stations offer that species for the lot's carcasses.
    void purchased(int lot, int species);

    // Reference lists, active unless ATIVO says otherwise.
    int species(const QString& descricao, const QString& sexo = QStringLiteral("M"),
                const Columns& columns = {});                                 // ESPECIE_GADO
    int destination(const QString& sigla, const Columns& columns = {});       // DESTINO_ABATE
    int quality(const QString& descricao, const Columns& columns = {});       // QUALIDADE_CARCACA
    int typification(const QString& descricao, const Columns& columns = {});  // TIPIFICACAO_GADO
    int conformation(const QString& descricao, const Columns& columns = {});  // TIPIFICACAO_CARCACA
    int age(const QString& descricao, int fromMonths, int toMonths,
            const Columns& columns = {});  // IDADE
    // ZELTA_PEC.OCORRENCIA_QUALIDADE: a quality occurrence the operator notes by its code.
    int occurrence(const QString& codigo, const QString& descricao, const Columns& columns = {});
    // ZELTA_PEC.MOTIVO_DESCLASSIFICACAO: a disqualification reason by its SIGLA.
    int disqualificationReason(const QString& sigla, const Columns& columns = {});
    // ZELTA_PEC.DESTINO_ABATE_MOTIVO: whether the reason takes the destination away from a
    // carcass (DESCLASSIFICA 1) or not (0).
    int destinationRule(int destination, const QString& reason, int desclassifica = 1);

    // ZELTA_RH.FUNCIONARIO: an employee by login, with the permission to type badges by hand
    // as given (1 may, 0 may not, null never set).
    int employee(const QString& username, const QVariant& mayTypeBadges,
                 const Columns& columns = {});
    // ZELTA_PEC.DIA: an animal's identification document; the age it proves runs from the
    // birth date to the day of the classification.
    int document(const QDate& birth, const Columns& columns = {});

    // ZELTA_PEC.REGISTRO_ABATE: the carcass of that slaughter sequence for the company on the
    // day, both halves open, badge key the sequence in four digits ("0042"). Columns of half B
    // end in _B (ID_QUALIDADE_B, PROCEDENCIA_FINAL_B...).
    int carcass(int sequence, const Columns& columns = {});
    // ZELTA_PEC.CARCACA_PESAGEM of a carcass: both halves weighed (120.5 and 118.5 kg) an hour
    // into the day at kScale; the record points at it (ID_CARCACA_PESAGEM).
    int weighing(int carcassId, const Columns& columns = {});
    // ZELTA_PEC.CARCACA_PESAGEM of the lot as the scale leaves it, held by no record yet (both
    // halves weighed, as weighing()): the classification links the lot's oldest free weighing
    // to the carcass it stores.
    int lotWeighing(int lot, const Columns& columns = {});

    // ZELTA_VEN.LAYOUT_EXP: an active label layout with its query; with lines, a field layout
    // whose lines and fields follow ORDEM (stored in reverse, so that a reader that follows
    // the keys instead shows it); without, a ZPL template layout when LAYOUT_ETIQUETA is given.
    int labelLayout(int id, const QString& sql, const QList<Line>& lines = {},
                    const Columns& columns = {});
    // A carcass label as the plants print them at the classification: one label for each piece
    // (ORIGEM 1 hindquarter "TRASEIRO", 2 plate "PONTA DE AGULHA", 3 forequarter "DIANTEIRO")
    // of each requested half, a field layout of four lines:
    //   TRASEIRO          BANDA A
    //   CRACHA: 0012/12     SEQ.: 0012
    //   ABATE: 05/06/2025 LOTE: 1001
    //   DESTINO: MI   PESO: 120,5  KG
    // The destination is the half's final one, else the lot's; the weight the half's at the
    // scale. Without a badge ("Etiqueta em Branco") it prints the fixed texts alone.
    int carcassLabelLayout(int id, const Columns& columns = {});
    static QString carcassLabelQuery();

  private:
    int nextKey(const QString& table, const QString& keyColumn, const Columns& columns);
    int insertWeighing(const Columns& columns);
    int reference(const QString& table, const QString& keyColumn, Columns defaults,
                  const Columns& columns);

    db::Database& owner_;
    QDate day_;
    QHash<QString, int> lastKey_;
};
