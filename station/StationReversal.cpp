#include "station/StationReversal.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "station/ConnectionWatch.h"
#include "station/StationContext.h"
#include "station/StationDropDowns.h"
#include "station/StationMessages.h"
#include "station/StationRefresh.h"

void StationReversal::reverse() {
    const QList<RecentCarcass> recentes = refresh_.reloadRecent();
    QString erro;
    if (recentes.isEmpty()) {
        messages_.show(QStringLiteral("Atenção! Não existem classificações a serem estornadas!"),
                       12);
    } else if (messages_.ask(
                   QStringLiteral("Confirma o Estorno da Última Classificação realizada ?"))) {
        const RecentCarcass& ultima = recentes.first();
        try {
            db::Transaction bloco(ctx_.db);
            ctx_.db.callProcedure(
                QStringLiteral("ZELTA_PEC.PKG_REGISTRO_ABATE.ESTORNAR_CLASSIFICACAO_FINAL"),
                {{QStringLiteral("p_id_registro_abate"), ultima.registro},
                 {QStringLiteral("p_banda"), ultima.banda.text()}});
            bloco.commit();
        } catch (const db::DbError& e) {
            // Reported once the lists show what is really stored.
            connection_.suspect();
            erro = e.message();
        }
    }
    try {
        refresh();
    } catch (const db::DbError& e) {
        connection_.suspect();
        if (erro.isEmpty())
            erro = e.message();
    }
    if (!erro.isEmpty())
        messages_.error(erro);
    controls_.focus(StationControl::BadgeField);
}

void StationReversal::refresh() {
    const ReferenceList& enderecos = dropDowns_.choices().enderecos;
    // The reversed half left its address: the list and its chamber's totals count it no more.
    if (enderecos.current() >= 0)
        dropDowns_.reloadAddresses(enderecos.key());
    // The recent carcasses, the last sequence and the per-lot lists.
    refresh_.refreshLists();
}
