#include "ImprimeEtq.h"

#include "EtiquetaZPL.h"
#include "FieldLayoutPort.h"
#include "LabelError.h"
#include "RegistroImpressao.h"
#include "db/Database.h"
#include "db/Query.h"
#include "session/SharedRoutines.h"

namespace labels {

namespace {

using namespace std::chrono_literals;

constexpr auto kPausaEntrePassadas = 200ms;

struct LayoutLido {
    QString sql;
    bool template_ = false;
};

// A missing or inactive layout reads as an empty query of a field layout: opening it then
// fails with the database's own message.
LayoutLido lerLayout(db::Database& db, int IDLayout) {
    db::Query q(db);
    q.prepare(
        QStringLiteral("select sql, novo_layout from zelta_ven.layout_exp "
                       "where id_layout_exp = :id_layout_exp and ativo = 1"));
    q.bind(QStringLiteral("id_layout_exp"), IDLayout);
    q.exec();
    if (!q.next())
        return {};
    return {q.value(0).toString(), !q.value(1).isNull() && q.value(1).toInt() == 1};
}

}  // namespace

TImprimeEtqClass::TImprimeEtqClass(db::Database& db, const PrinterChannels& impressoras)
    : db_(db), impressoras_(impressoras) {}

void TImprimeEtqClass::imprimirEtiquetas(LabelProgress* pGauge, const QString& pCodigoBarras,
                                         bool pUltima, int pSegundaVia, const QString& pPorta,
                                         station::Band pBanda) {
    const int copias = pUltima ? 1 : FQtdeEtiqueta;
    const LayoutLido layout = lerLayout(db_, FIDLayout);
    const int empresa = EmpresaAtual(db_);
    const ValoresEtiqueta valores{pCodigoBarras.trimmed(), FDataAbate.startOfDay(), empresa,
                                  pBanda.text()};
    const QString numero = numeroDoLayout(FIDLayout);

    // A print that reaches no printer must say so: otherwise the carcass would be recorded as
    // printed with nothing on paper.
    bool comPorta = false;
    bool portaEscolhida = pPorta.isEmpty();
    int impressoras = 0;
    for (const TLayoutEtq& entrada : FConfig) {
        if (entrada.Porta.isEmpty())
            continue;
        comPorta = true;
        if (!pPorta.isEmpty() && entrada.Porta != pPorta)
            continue;
        portaEscolhida = true;
        if (entrada.Pecas.isEmpty())
            continue;
        ++impressoras;
    }
    if (!comPorta)
        throw LabelError(
            QStringLiteral("Nenhuma porta de impressora está configurada nesta "
                           "estação: a etiqueta não foi impressa. Escolha a porta da "
                           "impressora e use \"Última Etiqueta\"."));
    if (!portaEscolhida)
        throw LabelError(QStringLiteral("A porta %1 não é uma das impressoras desta estação: a "
                                        "etiqueta não foi impressa.")
                             .arg(pPorta));
    if (impressoras == 0)
        throw LabelError(
            QStringLiteral("Nenhuma peça (traseiro, ponta de agulha ou dianteiro) "
                           "está marcada para as impressoras nos Parâmetros de Compra "
                           "Gado: a etiqueta não foi impressa."));

    for (const TLayoutEtq& entrada : FConfig) {
        if (entrada.Porta.isEmpty())
            continue;
        if (!pPorta.isEmpty() && entrada.Porta != pPorta)
            continue;
        if (entrada.Pecas.isEmpty())
            continue;
        const QString consulta = consultaPorPecas(layout.sql, entrada.Pecas);
        const ParametrosConsulta parametros = parametrosDaEtiqueta(consulta, valores, numero);
        if (layout.template_) {
            ImprimirEtiquetaZPL(db_, impressoras_, pGauge, parametros, entrada.Porta, consulta,
                                FIDLayout);
            continue;
        }
        imprimirCampos(pGauge, entrada, consulta, parametros, copias);
    }

    if (FExecRegistraImpressao)
        registrarImpressao(pCodigoBarras, pSegundaVia, FDataAbate, empresa);
}

void TImprimeEtqClass::imprimirCampos(LabelProgress* pGauge, const TLayoutEtq& entrada,
                                      const QString& consulta, const ParametrosConsulta& parametros,
                                      int copias) {
    const ColunasConsulta colunas = colunasDaConsulta(db_, consulta, parametros);
    QString select;
    try {
        select = montarSelectDoLayout(db_, FIDLayout, colunas, consulta);
    } catch (const AppError& e) {
        throw LabelError(QStringLiteral("Atenção erro ao formatar etiqueta ") + e.message());
    }
    const LinhasConsulta linhas = abrirSelect(db_, select, parametros);
    // An empty job is told, not sent: the printer would feed nothing and the carcass would
    // count as printed.
    if (linhas.linhas.empty())
        throw LabelError(QStringLiteral("Nenhuma etiqueta do Layout Etiqueta (%1) para a porta %2: "
                                        "a consulta não trouxe dados para imprimir.")
                             .arg(numeroDoLayout(FIDLayout), entrada.Porta));
    // A port left unclosed by a failure is released without sending a half-written job.
    FieldLayoutPort porta(impressoras_, entrada.Porta);
    imprimirPassadas(porta, linhas, copias, pGauge, [this] { pausa_(kPausaEntrePassadas); });
    // The labels go out before the usage date is written: they are complete, and a failing
    // bookkeeping call must not hold them back.
    porta.close();
    if (FExecLayoutImpressaoDataUtilizacao)
        SetarDataUtilizacaoLayout(FIDLayout);
}

void TImprimeEtqClass::registrarImpressao(const QString& cracha, int segundaVia,
                                          const QDate& dataAbate, int empresa) {
    labels::registrarImpressao(db_, cracha, segundaVia, dataAbate, empresa);
}

void TImprimeEtqClass::SetarDataUtilizacaoLayout(int IDLayout) {
    labels::SetarDataUtilizacaoLayout(db_, IDLayout);
}

}  // namespace labels
