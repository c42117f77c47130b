#pragma once
// Builds, on an empty test plant, only the rows a case needs: a case names what matters to it
// and takes readable defaults for the rest, so what it checks is in the case and no case depends
// on the demo plant's day.
//
//   PlantBuilder b(plant().owner());
//   b.carcass(42, {{"CRACHA", "0042/11"}});           // company 1, slaughtered on b.day()
//   b.fieldLayout(20, kSql, {{b.text("ABATE:", 7), b.value("DATA_ABATE", 10, "DD/MM/YYYY")}});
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

    explicit PlantBuilder(db::Database& owner, const QDate& day = QDate(2026, 3, 2));

    // The slaughter day every record and lot takes unless a case gives its own.
    QDate day() const { return day_; }

    // Any row of any table; what the named builders below come down to.
    void row(const QString& table, const Columns& columns);

    // ZELTA_FIS.EMPRESA.
    int company(int code = kCompany, const Columns& columns = {});
    // ZELTA_PEC.PARAMETROS of the company (one label per piece, layout none, every switch off).
    void parameters(const Columns& columns = {});
    // ZELTA_PCP.PARAMETRO_BALANCA: a workstation of the company with its device row (a serial
    // reader on COM1, no scale, one printer on LPT1 at 203 dpi).
    int workstation(const QString& name, const Columns& columns = {});
    // ZELTA_PEC.ORDEM_COMPRA_GADO and its ZELTA_PEC.LOTE_ABATE (number 1000 + key) on the day.
    int lot(const Columns& columns = {});

    // Reference lists, active unless ATIVO says otherwise.
    int species(const QString& descricao, const QString& sexo = QStringLiteral("M"),
                const Columns& columns = {});                                 // ESPECIE_GADO
    int destination(const QString& sigla, const Columns& columns = {});       // DESTINO_ABATE
    int quality(const QString& descricao, const Columns& columns = {});       // QUALIDADE_CARCACA
    int typification(const QString& descricao, const Columns& columns = {});  // TIPIFICACAO_GADO
    int conformation(const QString& descricao, const Columns& columns = {});  // TIPIFICACAO_CARCACA
    int age(const QString& descricao, int fromMonths, int toMonths,
            const Columns& columns = {});  // IDADE

    // ZELTA_PEC.REGISTRO_ABATE: the carcass of that slaughter sequence for the company on the
    // day, both halves open, badge key the sequence in four digits ("0042"). Columns of half B
    // end in _B (ID_QUALIDADE_B, PROCEDENCIA_FINAL_B...).
    int carcass(int sequence, const Columns& columns = {});
    // ZELTA_PEC.CARCACA_PESAGEM of a carcass: both halves weighed (120.5 and 118.5 kg) an hour
    // into the day at a scale; the record points at it (ID_CARCACA_PESAGEM).
    int weighing(int carcassId, const Columns& columns = {});

    // ZELTA_VEN.LAYOUT_EXP: an active label layout with its query; with lines, a field layout
    // whose lines and fields follow ORDEM (stored in reverse, so that a reader that follows
    // the keys instead shows it); without, a ZPL template layout when LAYOUT_ETIQUETA is given.
    int labelLayout(int id, const QString& sql, const QList<Line>& lines = {},
                    const Columns& columns = {});

  private:
    int nextKey(const QString& table, const QString& keyColumn, const Columns& columns);
    int reference(const QString& table, const QString& keyColumn, Columns defaults,
                  const Columns& columns);

    db::Database& owner_;
    QDate day_;
    QHash<QString, int> lastKey_;
};
