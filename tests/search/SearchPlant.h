#pragma once
// A connected plant holding label layouts chosen to tell the filter rules apart: names that
// differ only in case, a quote, and the LIKE wildcards "%" and "_" as plain characters.

#include <QString>
#include <QVariant>
#include <set>

#include "SessionPlantTest.h"

class SearchPlantTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        plant().owner().exec(QStringLiteral(
            "INSERT INTO ZELTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO) VALUES "
            "(1, 'Etiqueta Traseiro', 1), (2, 'ETIQUETA DIANTEIRO', 1), (3, 'Caixa d''agua', 0), "
            "(4, 'Promo 50% off', 1), (5, 'Promo 50 pct', 0), (6, 'codigo_novo', 1), "
            "(7, 'codigoXnovo', 1)"));
    }

    static QString layouts() {
        return QStringLiteral("SELECT ID_LAYOUT_EXP, DESCRICAO, ATIVO FROM ZELTA_VEN.LAYOUT_EXP");
    }
};

// The ids in the first column of a row set, in order.
template <typename Rows>
std::vector<int> idsOf(const Rows& rows) {
    std::vector<int> ids;
    for (int r = 0; r < rows.rowCount(); ++r)
        ids.push_back(rows.value(r, 0).toInt());
    return ids;
}
