#pragma once
// What the station reads besides the lists of the line and the drop-downs' reference lists:
// the production line's storage plan, the last badge and the last classification of the day,
// the typing permission, the workstation's printer row, and the slaughter record a badge names.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "session/Band.h"
#include "station/ReferenceList.h"

namespace db {
class Database;
class EditableRecord;
}  // namespace db

namespace station {

// utiliza_plano_armazenagem of the production line of any record slaughtered since
// serverDay - 10 days for the company; 0 when none is found or the value is empty.
int storagePlanOfLine(db::Database& db, int empresa, const QDate& serverDay);

// The badge (CRACHA without "/" + SEQUENCIA_ABATE) of the day's highest-sequence record that
// was classified (DATA_CLASSIFICACAO and USUARIO_CLASSIFICACAO filled) at a terminal of this
// kind; limited to the company when sequences are numbered per company.
std::optional<QString> lastBadge(db::Database& db, const QDate& day, bool terminalDif, int empresa,
                                 bool perCompany);

struct ClassificationDefaults {
    QVariant especie;
    QVariant tipificacaoCarcaca;
    QVariant tipificacao;
    QVariant qualidade;
    QVariant idade;
    QVariant lote;
};
// The classification of the day's last classified carcass (highest SEQUENCIA_ABATE with
// CLASSIFICADO = 1): of today when anything was classified today, else of yesterday.
std::optional<ClassificationDefaults> lastClassifiedDefaults(db::Database& db, const QDate& today,
                                                             int empresa, bool perCompany);

// PERMITE_DIGIT_MANUAL_CRACHA = 1 of the employee with that login.
bool mayTypeBadges(db::Database& db, const QString& usuario);

// The workstation's printer columns of PARAMETRO_BALANCA.
struct PrinterRow {
    QVariant idParametroBalanca;
    QVariant qtdeImpressorasEstacao;
    QString portaImpressora1;
    QString portaImpressora2;
};
std::optional<PrinterRow> readPrinterRow(db::Database& db, int empresa, const QString& estacao);
// Stores the first printer port (and 1 printer when the count is empty), by the row's key.
void storeFirstPrinterPort(db::Database& db, const PrinterRow& row, const QString& porta);

// The record the badge names for the day and company whose band is still open (half A, half B,
// or both for the whole carcass), joined with its lot, species and destinations; loaded into
// `record` set up for writing back (key ID_REGISTRO_ABATE, never-written columns, ID_IDADE
// written only when writesAge). False, with `record` cleared, when there is none.
bool findSlaughterRecord(db::Database& db, db::EditableRecord& record, const QDate& day,
                         int empresa, const QString& crachaKey, Band banda, bool writesAge);

// A half of the record already classified at a company that classifies by band: its species
// and which half ("Banda A" or "Banda B"). Nothing when no half is classified yet.
struct ClassifiedHalf {
    qlonglong especie = 0;
    QString banda;
};
std::optional<ClassifiedHalf> classifiedHalf(db::Database& db, const QVariant& registro);

// One pending quality occurrence of the record, stored with the save.
void insertRecordOccurrence(db::Database& db, const QVariant& registro, const QVariant& ocorrencia,
                            const QString& banda);

}  // namespace station
