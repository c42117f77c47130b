// The reference lists the stations choose from: genders, ages, destinations, qualities,
// typifications, occurrences, breeds, disqualification reasons, weight classes and the
// slaughter nomenclature.
#include <QStringList>
#include <QVariant>

#include "DemoPlantParts.h"
#include "DemoRows.h"
#include "db/Database.h"

namespace demo {

namespace {

const QVariant kNull;

// Both ends are whole months and belong to the band, and each band starts one month after the one
// before it ends. The position in the list plus one is the ID_IDADE key, so inserting or
// reordering bands shifts the keys that ageBandOf returns and the nomenclature keys built on them.
struct AgeBand {
    const char* name;
    int from;
    int to;
};
// Age by dentition, as the classifiers read it.
constexpr AgeBand kAgeBandList[kAgeBands] = {{"DENTE DE LEITE", 0, 12},
                                             {"2 DENTES", 13, 24},
                                             {"4 DENTES", 25, 36},
                                             {"6 DENTES", 37, 48},
                                             {"8 DENTES", 49, 240}};

// weightClassOf decides by the lower bounds alone; the upper ones are only written to the table. A
// change to one band's end therefore needs the next band's start moved with it, or the stored
// ranges and the computed classes part ways.
struct WeightBand {
    const char* name;
    double from;
    double to;
};
// Inclusive ranges of the total carcass weight; weights are kept to 0.1 kg.
constexpr WeightBand kWeightBandList[kWeightClasses] = {{"ATE 200 KG", 0.0, 200.0},
                                                        {"200 A 260 KG", 200.01, 260.0},
                                                        {"260 A 320 KG", 260.01, 320.0},
                                                        {"ACIMA DE 320 KG", 320.01, 9999.0}};

// Indexed by the Species value minus one. The fifth name is used only for the inactive species
// row; the weight class and nomenclature loops stop at kActiveSpecies.
constexpr const char* kSpeciesNames[] = {"BOI", "TOURO", "VACA", "NOVILHA", "BUBALINO"};
// Each name starts with a digit and three separator characters, which the nomenclature text cuts
// off with mid(4). A name with a longer prefix would leave part of it in that text.
constexpr const char* kQualityNames[kQualities] = {"1 - AUSENTE", "2 - ESCASSA", "3 - MEDIANA",
                                                   "4 - UNIFORME", "5 - EXCESSIVA"};

// Products and genders are flushed before the species rows that carry their keys, and ages before
// the gender and age pairs. A batch may hold its rows until flush, so the order of the flush
// calls, not of the add calls, settles what is in the database first.
void fillGenders(db::Database& owner) {
    RowBatch products(owner, QStringLiteral("ZELTA_VEN.PRODUTO"),
                      {QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"),
                       QStringLiteral("DESCRICAO")});
    products.add({1, QStringLiteral("10010"), QStringLiteral("MEIA CARCACA BOVINA MACHO")});
    products.add({2, QStringLiteral("10020"), QStringLiteral("MEIA CARCACA BOVINA FEMEA")});
    products.add({3, QStringLiteral("10090"), QStringLiteral("MEIA CARCACA BUBALINA")});
    products.flush();

    RowBatch genders(owner, QStringLiteral("ZELTA_PEC.GENERO"),
                     {QStringLiteral("ID_GENERO"), QStringLiteral("DESCRICAO")});
    genders.add({1, QStringLiteral("BOVINO MACHO")});
    genders.add({2, QStringLiteral("BOVINO FEMEA")});
    genders.add({3, QStringLiteral("BUBALINO")});
    genders.flush();

    RowBatch species(owner, QStringLiteral("ZELTA_PEC.ESPECIE_GADO"),
                     {QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("ATIVO"), QStringLiteral("SEXO"), QStringLiteral("ID_GENERO"),
                      QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("PESAGEM")});
    species.add({kBoi, QLatin1String(kSpeciesNames[0]), 1, QStringLiteral("M"), 1, 1, kNull});
    species.add({kTouro, QLatin1String(kSpeciesNames[1]), 1, QStringLiteral("M"), 1, 1, kNull});
    species.add({kVaca, QLatin1String(kSpeciesNames[2]), 1, QStringLiteral("F"), 2, 2, kNull});
    species.add({kNovilha, QLatin1String(kSpeciesNames[3]), 1, QStringLiteral("F"), 2, 2, kNull});
    // Not slaughtered any more; kept so that old records still show a gender.
    species.add({kBubalino, QLatin1String(kSpeciesNames[4]), 0, QStringLiteral("M"), 3, 3,
                 QStringLiteral("U")});
    species.flush();

    RowBatch ages(owner, QStringLiteral("ZELTA_PEC.IDADE"),
                  {QStringLiteral("ID_IDADE"), QStringLiteral("DESCRICAO"),
                   QStringLiteral("MESES_INICIO"), QStringLiteral("MESES_FIM")});
    // The key is i + 1, the same number ageBandOf returns for this band, so records can store its
    // result directly as ID_IDADE.
    for (int i = 0; i < kAgeBands; ++i)
        ages.add(
            {i + 1, QLatin1String(kAgeBandList[i].name), kAgeBandList[i].from, kAgeBandList[i].to});
    ages.flush();

    // Males of every age; heifers and cows not in milk teeth. Buffalo has no rows: every age.
    RowBatch genderAges(owner, QStringLiteral("ZELTA_PEC.GENERO_IDADE"),
                        {QStringLiteral("ID_GENERO"), QStringLiteral("ID_IDADE")});
    for (int age = 1; age <= kAgeBands; ++age)
        genderAges.add({1, age});
    // Starts at band 2, which agrees with the animals drawn for today: the youngest female is 13
    // months old, and 13 is the first month of band 2.
    for (int age = 2; age <= kAgeBands; ++age)
        genderAges.add({2, age});
    genderAges.flush();
}

// The keys here are fixed by hand or by loop position because fillToday writes them into records
// without reading these tables. Its animals use classes kClassEurope and kClassHome, qualities 2
// to 4 and conformations 1 to 4, all of which must stay present and active here.
void fillClassificationLists(db::Database& owner) {
    RowBatch classes(
        owner, QStringLiteral("ZELTA_PEC.TIPIFICACAO_GADO"),
        {QStringLiteral("ID_TIPIFICACAO_GADO"), QStringLiteral("DESCRICAO"),
         QStringLiteral("DESCONTO"), QStringLiteral("SIGLA"), QStringLiteral("ATIVO")});
    classes.add(
        {kClassEurope, QStringLiteral("EXPORTACAO UNIAO EUROPEIA"), 0.0, QStringLiteral("UE"), 1});
    classes.add({2, QStringLiteral("EXPORTACAO CHINA"), 0.0, QStringLiteral("CN"), 1});
    classes.add({kClassHome, QStringLiteral("MERCADO INTERNO"), 0.0, QStringLiteral("MI"), 1});
    classes.add({4, QStringLiteral("COTA HILTON"), 0.0, QStringLiteral("HI"), 1});
    classes.add({5, QStringLiteral("INDUSTRIA"), 8.5, QStringLiteral("IND"), 1});
    classes.add({6, QStringLiteral("EXPORTACAO RUSSIA"), 0.0, QStringLiteral("RU"), 0});
    classes.flush();

    RowBatch qualities(owner, QStringLiteral("ZELTA_PEC.QUALIDADE_CARCACA"),
                       {QStringLiteral("ID_QUALIDADE_CARCACA"), QStringLiteral("DESCRICAO"),
                        QStringLiteral("ID_CLASSIFICACAO"), QStringLiteral("ATIVO")});
    for (int q = 1; q <= kQualities; ++q)
        qualities.add({q, QLatin1String(kQualityNames[q - 1]), q, 1});
    qualities.flush();

    RowBatch types(owner, QStringLiteral("ZELTA_PEC.TIPIFICACAO_CARCACA"),
                   {QStringLiteral("ID_TIPIFICACAO_CARCACA"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("ATIVO")});
    const char* typeNames[] = {"CONVEXA",      "SUBCONVEXA", "RETILINEA",
                               "SUBRETILINEA", "CONCAVA",    "NAO AVALIADA"};
    // Keys run from 1 to 6; only the last type, at t = 5, is written as inactive.
    for (int t = 0; t < 6; ++t)
        types.add({t + 1, QLatin1String(typeNames[t]), t < 5 ? 1 : 0});
    types.flush();

    RowBatch occurrences(owner, QStringLiteral("ZELTA_PEC.OCORRENCIA_QUALIDADE"),
                         {QStringLiteral("ID_OCORRENCIA_QUALIDADE"), QStringLiteral("CODIGO"),
                          QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO")});
    const char* occurrenceNames[] = {"HEMATOMA", "CONTAMINACAO GASTRICA", "ABSCESSO VACINAL",
                                     "FRATURA",  "CONTAMINACAO FECAL",    "CONTUSAO",
                                     "OUTROS"};
    // The first six codes are the key padded to two digits, 01 to 06. The seventh breaks the
    // pattern: key 7 has code 99 and is inactive, so code and key can't be used for each other.
    for (int o = 0; o < 7; ++o)
        occurrences.add({o + 1,
                         o < 6 ? QStringLiteral("%1").arg(o + 1, 2, 10, QLatin1Char('0'))
                               : QStringLiteral("99"),
                         QLatin1String(occurrenceNames[o]), o < 6 ? 1 : 0});
    occurrences.flush();

    RowBatch breeds(owner, QStringLiteral("ZELTA_PEC.RACA"),
                    {QStringLiteral("ID_RACA"), QStringLiteral("DESCRICAO"),
                     QStringLiteral("CONTROLA_CLASSIFICACAO_RACA")});
    const char* breedNames[kBreeds] = {"NELORE",  "ANGUS",   "ANGUS X NELORE",
                                       "BRANGUS", "MESTICO", "GIROLANDO"};
    // The flag comes from the same function fillToday asks before giving a record a nomenclature,
    // so the breed list and the records agree.
    for (int b = 1; b <= kBreeds; ++b)
        breeds.add({b, QLatin1String(breedNames[b - 1]), breedControlled(b) ? 1 : 0});
    breeds.flush();
}

// Reasons are referred to by their SIGLA text, not by their numeric key: in the destinations'
// chronology reason, in the rules below and in the records of fillToday. Renaming a code such as
// CRON means changing it in all of these places.
void fillDestinations(db::Database& owner) {
    RowBatch reasons(owner, QStringLiteral("ZELTA_PEC.MOTIVO_DESCLASSIFICACAO"),
                     {QStringLiteral("ID_MOTIVO_DESCLASSIFICACAO"), QStringLiteral("SIGLA"),
                      QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO"),
                      QStringLiteral("VISIB_ENDERECAMENTO")});
    reasons.add({1, QStringLiteral("I#D.I.A."),
                 QStringLiteral("IDADE DIVERGENTE DO DOCUMENTO DE IDENTIFICACAO ANIMAL"), 1, 0});
    reasons.add({2, QStringLiteral("CRON"),
                 QStringLiteral("CRONOLOGIA FORA DO EXIGIDO PELO DESTINO"), 1, 0});
    reasons.add({3, QStringLiteral("HEMAT"), QStringLiteral("HEMATOMA"), 1, 1});
    reasons.add({4, QStringLiteral("CONT"), QStringLiteral("CONTAMINACAO"), 1, 1});
    // ATIVO is null here, while the other reasons have 1 or 0, so the list holds all three states
    // a reader of the column has to handle.
    reasons.add({5, QStringLiteral("PH"), QStringLiteral("PH ACIMA DO LIMITE"), kNull, 1});
    reasons.add({6, QStringLiteral("ACAB"), QStringLiteral("ACABAMENTO INSUFICIENTE"), 1, 1});
    reasons.add({7, QStringLiteral("OBS"), QStringLiteral("OBSERVACAO VETERINARIA"), 0, 1});
    reasons.flush();

    // A larger priority is a lower grade; the export markets demand an age range.
    RowBatch destinations(
        owner, QStringLiteral("ZELTA_PEC.DESTINO_ABATE"),
        {QStringLiteral("ID_DESTINO_ABATE"), QStringLiteral("SIGLA"), QStringLiteral("DESCRICAO"),
         QStringLiteral("PRIORIDADE"), QStringLiteral("TIPO_DESTINO"), QStringLiteral("ATIVO"),
         QStringLiteral("EXIGENCIA_CRONOLOGIA"), QStringLiteral("MES_MININO_CRONOLOGIA"),
         QStringLiteral("MES_MAXIMO_CRONOLOGIA"), QStringLiteral("MOTIVO_DESCLASS_CRONOLOGIA")});
    // The last four values are the chronology demand, its lowest and highest month, and the reason
    // given when it is not met. A destination without a demand has 0 followed by three nulls.
    destinations.add({1, QStringLiteral("HIL"), QStringLiteral("COTA HILTON"), 1,
                      QStringLiteral("P"), 1, 1, 0, 24, QStringLiteral("CRON")});
    // The limit is the constant fillToday compares ages with: a male of 30 months stays with this
    // destination, while one of 31 goes to the home market with reason CRON.
    destinations.add({kDestinationEurope, QStringLiteral("UE"), QStringLiteral("UNIAO EUROPEIA"), 2,
                      QStringLiteral("P"), 1, 1, 0, kEuropeMaxMonths, QStringLiteral("CRON")});
    destinations.add({3, QStringLiteral("CHN"), QStringLiteral("CHINA"), 3, QStringLiteral("P"), 1,
                      1, 0, kEuropeMaxMonths, QStringLiteral("CRON")});
    destinations.add({kDestinationHome, QStringLiteral("MI"), QStringLiteral("MERCADO INTERNO"), 4,
                      QStringLiteral("P"), 1, 0, kNull, kNull, kNull});
    destinations.add({5, QStringLiteral("IND"), QStringLiteral("INDUSTRIALIZACAO"), 5,
                      QStringLiteral("P"), 1, 0, kNull, kNull, kNull});
    destinations.add({6, QStringLiteral("RUS"), QStringLiteral("RUSSIA"), 3, QStringLiteral("P"), 0,
                      0, kNull, kNull, kNull});
    destinations.flush();

    // Every export market is lost by any reason; the home market only by contamination.
    RowBatch rules(owner, QStringLiteral("ZELTA_PEC.DESTINO_ABATE_MOTIVO"),
                   {QStringLiteral("ID_DESTINO_ABATE_MOTIVO"), QStringLiteral("ID_DESTINO_ABATE"),
                    QStringLiteral("MOTIVO_DESCLASSIFICACAO"), QStringLiteral("DESCLASSIFICA")});
    // The inactive reason OBS is left out, so no destination has a rule for it.
    const QStringList reasonCodes = {QStringLiteral("I#D.I.A."), QStringLiteral("CRON"),
                                     QStringLiteral("HEMAT"),    QStringLiteral("CONT"),
                                     QStringLiteral("PH"),       QStringLiteral("ACAB")};
    int id = 0;
    // Relies on the export destinations having keys 1 to 3. Three destinations with six reasons
    // each take rule keys 1 to 18, and the two home market rows below continue with 19 and 20.
    // Destinations 5 and 6 get no rules.
    for (int destination = 1; destination <= 3; ++destination)
        for (const QString& code : reasonCodes)
            rules.add({++id, destination, code, 1});
    // A rule with 0 states outright that this reason does not disqualify for the home market,
    // unlike the reasons that have no row for it at all.
    rules.add({++id, kDestinationHome, QStringLiteral("I#D.I.A."), 0});
    rules.add({++id, kDestinationHome, QStringLiteral("CONT"), 1});
    rules.flush();
}

// Writes a row for every key that weightClassOf and nomenclatureOf can return for the active
// species, by calling those same functions. Records can then store computed keys without a lookup.
void fillWeightClassesAndNomenclature(db::Database& owner) {
    RowBatch classes(
        owner, QStringLiteral("ZELTA_PEC.CLASSIFICACAO_PESAGEM"),
        {QStringLiteral("ID_CLASSIFICACAO_PESAGEM"), QStringLiteral("DESCRICAO"),
         QStringLiteral("PESO_INICIAL"), QStringLiteral("PESO_FINAL"), QStringLiteral("ATIVO"),
         QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("CODIGO_EMPRESA")});
    // Passing a band's own lower bound to weightClassOf gives that band's key, because the
    // comparison there includes the bound. For species 3 and the band from 200.01 this is (3 - 1)
    // * 4 + 1 + 1 = 10. In all, the keys run from 1 to 16.
    for (int s = 1; s <= kActiveSpecies; ++s)
        for (int k = 0; k < kWeightClasses; ++k)
            classes.add({weightClassOf(s, kWeightBandList[k].from),
                         QStringLiteral("%1 %2").arg(QLatin1String(kSpeciesNames[s - 1]),
                                                     QLatin1String(kWeightBandList[k].name)),
                         kWeightBandList[k].from, kWeightBandList[k].to, 1, s, kCompany});
    classes.flush();

    RowBatch names(owner, QStringLiteral("ZELTA_PEC.NOMENCLATURA_ABATE"),
                   {QStringLiteral("ID_NOMENCLATURA_ABATE"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("ID_ESPECIE_GADO"),
                    QStringLiteral("ID_IDADE"), QStringLiteral("ID_QUALIDADE_CARCACA"),
                    QStringLiteral("ID_CLASSIFICACAO_PESAGEM")});
    // 4 species, 5 age bands, 5 qualities and 4 weight bands make 400 rows. With seven columns a
    // statement holds up to 857 rows, so they all go out in the one flush below.
    for (int s = 1; s <= kActiveSpecies; ++s)
        for (int a = 1; a <= kAgeBands; ++a)
            for (int q = 1; q <= kQualities; ++q)
                for (int k = 0; k < kWeightClasses; ++k) {
                    const int weightClass = weightClassOf(s, kWeightBandList[k].from);
                    // With s = 1, a = 2, q = 2 and k = 1 the weight class is 2, the key is 26 and
                    // the text is "BOI 2 DENTES ACAB. ESCASSA 200 A 260 KG".
                    names.add({nomenclatureOf(s, a, q, weightClass),
                               QStringLiteral("%1 %2 ACAB. %3 %4")
                                   .arg(QLatin1String(kSpeciesNames[s - 1]),
                                        QLatin1String(kAgeBandList[a - 1].name),
                                        QLatin1String(kQualityNames[q - 1]).mid(4),
                                        QLatin1String(kWeightBandList[k].name)),
                               kCompany, s, a, q, weightClass});
                }
    names.flush();
}

}  // namespace

// Takes the first band whose upper end is not below the age: 24 months gives band 2, 25 gives band
// 3. The lower ends are not looked at, so this depends on the list being in ascending order.
int ageBandOf(int months) {
    for (int i = 0; i < kAgeBands; ++i)
        if (months <= kAgeBandList[i].to)
            return i + 1;
    // An age above the last band's 240 months still counts as the last band, so the result is
    // always a key that exists.
    return kAgeBands;
}

// Each species owns a block of four consecutive keys. For species 2, a total of 260.0 kg stays
// below 260.01 and gives 4 + 1 + 1 = 6, while 260.1 gives 7. The species must be 1 to 4: it is not
// checked, and 5 would give keys from 17 up, which have no row.
int weightClassOf(int species, double totalKg) {
    int k = 0;
    // Looks one band ahead and stops at the last, so a weight over its stored end of 9999 kg still
    // falls into it, and one below zero stays in the first.
    while (k + 1 < kWeightClasses && totalKg >= kWeightBandList[k + 1].from)
        ++k;
    return (species - 1) * kWeightClasses + k + 1;
}

// Counts through the combinations like digits of a number, with the weight band changing fastest
// and the species slowest, so different combinations never share a key. The first is 1; species 4,
// band 5, quality 5 and class 16 give ((3 * 5 + 4) * 5 + 4) * 4 + 4 = 400. Changing the number of
// bands or qualities renumbers the keys.
int nomenclatureOf(int species, int ageBand, int quality, int weightClass) {
    // Takes the species back out of the weight class key, leaving 1 to 4. The class must therefore
    // come from weightClassOf for the same species; one of another species would lead to a wrong
    // key.
    const int k = weightClass - (species - 1) * kWeightClasses;
    return (((species - 1) * kAgeBands + ageBand - 1) * kQualities + quality - 1) * kWeightClasses +
           k;
}

// Depends on the order of breedNames: keys 1 to 4, NELORE to BRANGUS, are controlled, and MESTICO
// and GIROLANDO are not. A breed inserted among the first four would push BRANGUS out.
bool breedControlled(int breed) {
    return breed <= 4;
}

// The nomenclature comes last because its rows carry keys of species, ages and qualities, which
// the first two calls write.
void fillReferenceLists(db::Database& owner) {
    fillGenders(owner);
    fillClassificationLists(owner);
    fillDestinations(owner);
    fillWeightClassesAndNomenclature(owner);
}

}  // namespace demo
