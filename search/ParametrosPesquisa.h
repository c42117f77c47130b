#pragma once
// What a caller hands the report search before opening it, with the values it falls back to
// whenever the window closes without a choice.

#include <QString>
#include <QVariant>

enum pgStyle {
    pgSingle,      // the list alone
    pgWordSearch,  // the list with the filter panel
};

struct TParametrosPesquisa {
    QString Sql;
    // Kept for callers that still fill it; the report window returns its own ResultField.
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;  // "Contendo"
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};
