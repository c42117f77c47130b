#include "EtiquetaBranco.h"

#include <QDateTime>

#include "EtiquetaZPL.h"
#include "FieldLayoutPort.h"
#include "SqlParameters.h"
#include "session/SharedRoutines.h"

namespace labels {

namespace {

using namespace std::chrono_literals;

// The printer needs the whole job before the next one starts.
constexpr auto kPausaAposMontar = 1500ms;

void exigirParametros(const QString& sql, int layout) {
    QStringList names;
    for (const QString& n : statementParameters(sql))
        names << n.toUpper();
    const struct {
        const char* name;
        const char* message;
    } required[] = {
        {"CRACHA", "Atenção! Parametro cracha, não localizado no Layoult "},
        {"DATA_ABATE", "Atenção! Parametro Data Abate, não localizado no Layoult "},
        {"EMPRESA", "Atenção! Parametro Empresa, não localizado no Layoult "},
    };
    for (const auto& r : required)
        if (!names.contains(QLatin1String(r.name)))
            throw LabelError(QString::fromUtf8(r.message) + QString::number(layout));
}

}  // namespace

LayoutNaoInformado::LayoutNaoInformado()
    : LabelError(QString::fromUtf8(kMensagemLayoutNaoInformado)) {}

void ImprimirEtiquetaBranco(db::Database& db, const PrinterChannels& impressoras,
                            LabelProgress* gauge, int layout, int copias, const QString& porta,
                            const Pausa& pausa) {
    if (layout == 0)
        throw LayoutNaoInformado();
    const int passadas = copias == 0 ? 1 : copias;
    const QString sql =
        BuscaCampo(db, QStringLiteral("ZELTA_VEN.LAYOUT_EXP"), QStringLiteral("SQL"),
                   QStringLiteral("ID_LAYOUT_EXP"), layout, QStringLiteral("ATIVO = 1"))
            .toString();
    exigirParametros(sql, layout);
    // Typed nulls: the query runs for no carcass. BANDA, which the carcass layouts use too,
    // gets a null as well so those layouts print blank instead of failing on it.
    const ValoresEtiqueta vazios{
        QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<QDateTime>()),
        QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<QString>())};
    const ParametrosConsulta parametros =
        parametrosDaEtiqueta(sql, vazios, QString::number(layout));

    const ColunasConsulta colunas = colunasDaConsulta(db, sql, parametros);
    const QString select = montarSelectDoLayout(db, layout, colunas, sql);
    exigirParametros(select, layout);
    const LinhasConsulta linhas = abrirSelect(db, select, parametros);
    // A query that gives no row without a carcass would send an empty job: the printer feeds
    // nothing and the operator would wait for a label that never comes.
    if (linhas.linhas.empty())
        throw LabelError(QStringLiteral("A etiqueta em branco não foi impressa: a consulta do "
                                        "Layout Etiqueta (%1) não traz nenhuma linha sem um "
                                        "crachá. Por favor verifique o layout.")
                             .arg(layout));
    FieldLayoutPort saida(impressoras, porta);
    pausa(kPausaAposMontar);
    imprimirPassadas(saida, linhas, passadas, gauge, {});
    saida.close();
    SetarDataUtilizacaoLayout(db, layout);
}

}  // namespace labels
