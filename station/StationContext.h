#pragma once
// What the station knows about where it runs, read at creation and start-up: the company, the
// workstation and its devices' parameters, the slaughter date and the company's switches. The
// collaborators share it by reference; only the start-up and the date change write it.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "devices/ParametrizacaoPeriferico.h"
#include "station/DescriptionIds.h"
#include "station/StationParameters.h"

namespace db {
class Database;
}

struct StationContext {
    explicit StationContext(db::Database& database) : db(database) {}

    db::Database& db;
    int empresa = 0;  // v_DEFAULT_COMPANY
    QString estacao;  // the workstation's name
    // DIF terminal: the halves it classifies are marked as the DIF's.
    bool terminalDif = false;
    QDateTime dataAbate;  // the station's slaughter date
    StationParameters parametros;
    TParametrizacaoPeriferico periferico;
    QVariant tipoSequenciaAbate;
    int utilizaPlanoArmazenagem = 0;
    int solicitaSenhaClassFinal = 1;
    // The suite's settings the station reads at start-up, not at every save: audit lines on,
    // and the per-lot lists shown (the company's country).
    bool auditoria = false;
    bool listasPorLote = false;
    // The reference ids the saves look up by description, read again at each start-up.
    DescriptionIds ids;

    QDate dia() const { return dataAbate.date(); }
    // Sequences numbered per company rather than per plant.
    bool porEmpresa() const { return tipoSequenciaAbate.toString() == QLatin1String("E"); }
    bool confirmaGenero() const { return parametros.confirmarGeneroClasFinal == 1; }
    QString metodo() const { return parametros.metodoIdentificaAnimalAbate; }
    // The message for a company without the final classification's parameters.
    QString semParametros() const;
};
