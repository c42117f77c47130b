#pragma once
// The label engine of a station: prints the labels of one carcass from the layout registry on
// the workstation's one or two printers, each taking its own pieces, and records on the
// slaughter records that they were printed.

#include <QDate>
#include <QString>

#include "ImpressaoCampos.h"
#include "LayoutEtq.h"
#include "session/Band.h"

namespace db {
class Database;
}

namespace labels {

class LabelProgress;
class PrinterChannels;

class TImprimeEtqClass final {
  public:
    TImprimeEtqClass(db::Database& db, const PrinterChannels& impressoras);
    TImprimeEtqClass(const TImprimeEtqClass&) = delete;
    TImprimeEtqClass& operator=(const TImprimeEtqClass&) = delete;

    int IDLayout() const { return FIDLayout; }
    void setIDLayout(int value) { FIDLayout = value; }
    QDate DataAbate() const { return FDataAbate; }
    void setDataAbate(const QDate& value) { FDataAbate = value; }
    int QtdeEtiqueta() const { return FQtdeEtiqueta; }
    void setQtdeEtiqueta(int value) { FQtdeEtiqueta = value; }
    TALayoutEtq& Config() { return FConfig; }
    const TALayoutEtq& Config() const { return FConfig; }
    bool ExecLayoutImpressaoDataUtilizacao() const { return FExecLayoutImpressaoDataUtilizacao; }
    void setExecLayoutImpressaoDataUtilizacao(bool value) {
        FExecLayoutImpressaoDataUtilizacao = value;
    }
    bool ExecRegistraImpressao() const { return FExecRegistraImpressao; }
    void setExecRegistraImpressao(bool value) { FExecRegistraImpressao = value; }
    bool ImpressaoSimultanea() const { return FImpressaoSimultanea; }
    void setImpressaoSimultanea(bool value) { FImpressaoSimultanea = value; }

    // The wait after each pass of a field layout (200 ms unless replaced).
    void setPausa(Pausa pausa) { pausa_ = std::move(pausa); }

    // Prints the labels of the carcass whose badge is pCodigoBarras on every configured
    // printer, or only on the one whose port is pPorta. pUltima prints one copy of a field
    // layout instead of QtdeEtiqueta; pSegundaVia non-zero registers a second copy; pBanda is
    // the half the labels are for (both for a whole carcass). pGauge may be null. Throws LabelError
    // or db::DbError with the operator's message; a failure on one printer leaves the rest and the
    // registration undone.
    void imprimirEtiquetas(LabelProgress* pGauge, const QString& pCodigoBarras, bool pUltima,
                           int pSegundaVia, const QString& pPorta, station::Band pBanda);

    void registrarImpressao(const QString& cracha, int segundaVia, const QDate& dataAbate,
                            int empresa);
    void SetarDataUtilizacaoLayout(int IDLayout);

  private:
    void imprimirCampos(LabelProgress* pGauge, const TLayoutEtq& entrada, const QString& consulta,
                        const ParametrosConsulta& parametros, int copias);

    db::Database& db_;
    const PrinterChannels& impressoras_;
    int FIDLayout = 0;
    QDate FDataAbate;
    int FQtdeEtiqueta = 1;
    TALayoutEtq FConfig = TALayoutEtq(2);
    bool FExecLayoutImpressaoDataUtilizacao = false;
    bool FExecRegistraImpressao = false;
    bool FImpressaoSimultanea = false;
    Pausa pausa_ = pausaReal;
};

}  // namespace labels
