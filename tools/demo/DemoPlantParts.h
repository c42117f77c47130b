#pragma once
// The pieces a demo plant is built from, and the keys they share. Keys are fixed so that the
// reference lists, the day's records and the set-based history agree without looking each
// other up.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {
class Database;
}

namespace demo {

inline constexpr int kCompany = 1;
inline constexpr int kProductionLine = 1;
inline constexpr int kWarehouse = 1;
// The carcass label layouts: fields, ZPL templates, and an old one switched off.
inline constexpr int kFieldLayout = 1;
inline constexpr int kZplLayout = 2;
inline constexpr int kInactiveLayout = 3;
// The scale the carcasses are weighed at before they reach the classification station.
inline constexpr const char* kScaleStation = "BALANCA-CARCACA-01";
inline constexpr const char* kClassifier = "OPERADOR";

// Species (ESPECIE_GADO): the first two are male, the next two female; lots are single-sex.
enum Species { kBoi = 1, kTouro = 2, kVaca = 3, kNovilha = 4, kBubalino = 5 };
inline constexpr int kActiveSpecies = 4;
inline constexpr int kAgeBands = 5;
inline constexpr int kQualities = 5;
inline constexpr int kWeightClasses = 4;  // per species
// Lot destinations (DESTINO_ABATE): male lots go to the European market, which demands at
// most 30 months; female lots to the home market, which demands nothing.
inline constexpr int kDestinationEurope = 2;
inline constexpr int kDestinationHome = 4;
// Destination classes (TIPIFICACAO_GADO) given at the classification.
inline constexpr int kClassEurope = 1;
inline constexpr int kClassHome = 3;
inline constexpr int kEuropeMaxMonths = 30;
// Chambers of 10 rails each. Chamber 1 has a rail for one product only (8), a pallet place
// (9) and a blocked rail (10); rail 10 of chamber 2 is a single place; chamber 3 ends in a
// pallet place too.
inline constexpr int kChambers = 3;
inline constexpr int kRailsPerChamber = 10;
inline constexpr int kOneProductAddress = 8;
inline constexpr int kPalletAddress = 9;
inline constexpr int kBlockedAddress = 10;
inline constexpr int kSingleAddress = 2 * kRailsPerChamber;

// Band of age (IDADE) of an animal of the given months.
int ageBandOf(int months);
// Weight class (CLASSIFICACAO_PESAGEM) of a species for a total carcass weight.
int weightClassOf(int species, double totalKg);
// Slaughter nomenclature of a combination; every combination has one.
int nomenclatureOf(int species, int ageBand, int quality, int weightClass);
// Breeds whose carcasses get a slaughter nomenclature.
bool breedControlled(int breed);
inline constexpr int kBreeds = 6;

void fillCompany(db::Database& owner, const QString& workstation);
void fillReferenceLists(db::Database& owner);
void fillChambers(db::Database& owner, const QDate& today);
void fillLabelLayouts(db::Database& owner);
// The traceability service at serviceUrl (scheme://host:port) with its two operations.
void fillTraceability(db::Database& owner, const QString& serviceUrl);
// Past days before today, carcassesPerDay each, all classified and weighed. Keys 1.. are
// theirs; the day's keys follow them.
void fillHistory(db::Database& owner, const QDate& today, int days, int carcassesPerDay);
// Today's `carcasses`; historyCarcassesPerDay places the keys after the history's.
void fillToday(db::Database& owner, const QDate& today, int historyDays, int historyCarcassesPerDay,
               int carcasses, const QDateTime& now);

}  // namespace demo
