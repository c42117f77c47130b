#include "ImpressaoCampos.h"

#include <thread>

#include "FieldLayoutPort.h"
#include "LabelProgress.h"
#include "db/Database.h"
#include "db/Query.h"

namespace labels {

namespace {

class GaugeShown final {
  public:
    GaugeShown(LabelProgress* gauge, int maximum) : gauge_(gauge) {
        if (gauge_)
            gauge_->start(maximum);
    }
    ~GaugeShown() {
        if (gauge_)
            gauge_->hide();
    }
    GaugeShown(const GaugeShown&) = delete;
    GaugeShown& operator=(const GaugeShown&) = delete;
    void advance() {
        if (gauge_)
            gauge_->advance();
    }

  private:
    LabelProgress* gauge_;
};

}  // namespace

void pausaReal(std::chrono::milliseconds duracao) {
    std::this_thread::sleep_for(duracao);
}

QString montarSelectDoLayout(db::Database& db, double IDLayout, const ColunasConsulta& colunas,
                             const QString& consulta) {
    QString tempSQL;
    for (const CampoLayout& campo : camposDoLayout(db, IDLayout))
        montarCampoSQL(tempSQL, campo, colunas);
    return fecharCampoSQL(tempSQL, consulta, db.dialect());
}

LinhasConsulta abrirSelect(db::Database& db, const QString& select,
                           const ParametrosConsulta& parametros) {
    db::Query q(db);
    q.prepare(select);
    vincular(q, parametros);
    q.exec();
    return lerLinhas(q);
}

void imprimirPassadas(FieldLayoutPort& porta, const LinhasConsulta& linhas, int copias,
                      LabelProgress* gauge, const std::function<void()>& aposPassada) {
    GaugeShown shown(gauge, copias);
    const std::vector<QStringList> porLinha = montarLinhas(linhas.colunas, linhas.linhas);
    for (int copia = 0; copia < copias; ++copia) {
        for (const QStringList& escritas : porLinha) {
            for (const QString& line : escritas)
                porta.writeLine(line);
            shown.advance();
        }
        if (aposPassada)
            aposPassada();
    }
}

}  // namespace labels
