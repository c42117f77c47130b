#pragma once
// What the weighing station reads: the open slaughter record of a badge, the last printed
// sequence of the day, the last badge classified and the day's classified carcasses.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Database;
}

namespace weighing {

// The slaughter record a badge names, not classified yet (DATA_CLASSIFICACAO empty).
struct WeighingRecord {
    QVariant idRegistroAbate;
    QVariant idLoteAbate;
    QVariant numeroLote;
    QVariant sequencia;  // the lot's SEQUENCIA
    int sequenciaAbate = 0;
    QVariant especie;  // the record's ID_ESPECIE
};

std::optional<WeighingRecord> findRecord(db::Database& db, const QString& cracha, const QDate& dia,
                                         int empresa);

// The highest slaughter sequence printed on the day, of company `empresa` (0: of every
// company); 0 when nothing was printed.
int lastPrintedSequence(db::Database& db, const QDate& dia, int empresa);

// The badge of the day's highest classified sequence, without its "/sequence" suffix; per
// company only when sequences are numbered per company.
std::optional<QString> lastBadge(db::Database& db, const QDate& dia, int empresa, bool porEmpresa);

// A row of "Carcaças Classificadas".
struct WeighedCarcass {
    int sequencia = 0;
    QString lote;
    QString hora;  // "hh:mm:ss"
    QString usuario;
    double peso = 0;

    bool operator==(const WeighedCarcass&) const = default;
};

// The day's records of the company's purchases that are classified and linked to a weighing,
// newest sequence first.
QList<WeighedCarcass> classifiedCarcasses(db::Database& db, const QDate& dia, int empresa);

}  // namespace weighing
