#pragma once
// The traceability rules the save applies before storing a classification: the destination's
// disqualification rules, the animal's identification document and its age, the age bands a
// gender allows, the destination's age requirement, and the anomaly history they write.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "session/Band.h"

namespace db {
class Database;
}

namespace station {

inline constexpr const char* kMotivoDia = "I#D.I.A.";

struct DestinationRule {
    bool desclassifica = false;
    QString motivo;
    QString siglaDestino;
};
// DESTINO_ABATE_MOTIVO of the destination for the active reason with that SIGLA.
std::optional<DestinationRule> destinationRule(db::Database& db, const QVariant& idDestino,
                                               const QString& motivo);
// Whether the record has history rows whose reason is not `motivo`.
bool hasOtherAnomalies(db::Database& db, const QVariant& idRegistro, const QString& motivo);
// One HISTORICO_ANOMALIA row (key from SQ_HISTORICO_ANOMALIA); an empty ponto is stored as
// "CAL".
void insertAnomaly(db::Database& db, const QVariant& idRegistro, const QString& resultado,
                   const QString& motivo, const QString& ponto, Band banda);
// Deletes the record's history rows with that reason.
void deleteAnomalies(db::Database& db, const QVariant& idRegistro, const QString& motivo);

// Months between two dates as the suite's database counts them: whole months when both days
// are the same day of the month or both the last day, else a fraction of a 31-day month.
double monthsBetween(const QDate& later, const QDate& earlier);

struct DocumentAge {
    double idadeMeses = 0;  // from the birth date to `today`; 0 without a birth date
    QVariant idIdade;       // the age band the document declares
};
// The identification document (ZELTA_PEC.DIA); none when it does not exist.
std::optional<DocumentAge> documentAge(db::Database& db, const QVariant& idDia, const QDate& today);

struct AgeBand {
    QVariant idIdade;
    double mesesInicio = 0;
    double mesesFim = 0;
};
std::optional<AgeBand> ageBand(db::Database& db, const QVariant& idIdade);

// Whether the document disagrees with the chosen age band. With tolerance: the document's
// months outside [inicio - tolerancia, fim + tolerancia] (bounds inclusive); without: the
// document's band differs from the chosen one.
bool ageOutOfRange(const DocumentAge& document, const AgeBand& chosen, bool useTolerance,
                   double toleranciaMes);

// Whether some gender allows the age for the species: the species' gender having a
// GENERO_IDADE row for that age (age 0 matches any band), or a gender without any GENERO_IDADE
// row (of the species; species 0 matches any species). Empty ids count as 0.
bool ageAllowedForGender(db::Database& db, const QVariant& especie, const QVariant& idade);

// The destination's age requirement is missed by the chosen band.
bool chronologyMissed(double mesMinimo, double mesMaximo, double mesesFim);

}  // namespace station
