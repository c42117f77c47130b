/*
 * Prints a layout's ZPL template once for each row of its query. ImprimirEtiquetaZPL repacks a
 * plain parameter list and calls ImprimirZPL, which looks up the station's printer resolution,
 * reads the layout row and picks the matching template. printRows then binds the parameters, runs
 * the statement, fills the template from each row and sends the text to the port. Errors found
 * before printRows starts leave the layout's usage date untouched; after that point the date is
 * recorded even when printing fails.
 */
#include "EtiquetaZPL.h"

#include <QLocale>
#include <cmath>
#include <exception>
#include <optional>

#include "LabelError.h"
#include "LabelProgress.h"
#include "ParametrosEtiqueta.h"
#include "PrinterOutput.h"
#include "SqlParameters.h"
#include "ZebraResolution.h"
#include "ZplPlaceholders.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/ResultRows.h"

namespace labels {

namespace {

// All three templates are loaded, but only the one for the station's resolution has to be filled
// in.
struct LayoutTemplates {
    QString sql;
    QString dpi203;
    QString dpi300;
    QString dpi600;
};

// Whole layout numbers are bound as integers so every backend compares them with its key
// column exactly.
QVariant layoutKey(double IDLayout) {
    // Doubles are exact for whole numbers up to 2^53, about 9.007e15, so under this limit the cast
    // keeps the value. A fractional number fails the first test and is bound as it is.
    if (std::trunc(IDLayout) == IDLayout && std::abs(IDLayout) < 9.0e15)
        return QVariant::fromValue(static_cast<qint64>(IDLayout));
    return IDLayout;
}

std::optional<LayoutTemplates> readLayout(db::Database& db, double IDLayout) {
    db::Query q(db);
    q.prepare(QStringLiteral(
        "select L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi "
        "from ZELTA_VEN.LAYOUT_EXP L "
        "where L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP and L.NOVO_LAYOUT = 1"));
    q.bind(QStringLiteral("ID_LAYOUT_EXP"), layoutKey(IDLayout));
    q.exec();
    // A layout that does not exist and one whose NOVO_LAYOUT is not 1 look the same here;
    // ImprimirZPL reports both as not found.
    if (!q.next())
        return std::nullopt;
    return LayoutTemplates{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString()};
}

// Checks the layout row for the resolution and returns its template. A resolution the plant
// does not know selects no template: refused, since every label would go out empty while the
// carcass counted as printed.
QString chooseTemplate(const LayoutTemplates& layout, const QString& resolucao,
                       const QString& numero) {
    // The layout's own SQL must be filled in even when the caller of ImprimirZPL passes a
    // statement that replaces it.
    if (layout.sql.trimmed().isEmpty())
        throw LabelError(QStringLiteral("O campo Comando SQL do Layout Etiqueta (%1) está vazio. "
                                        "Por favor verifique.")
                             .arg(numero));
    struct Option {
        const char* resolucao;
        const char* dpi;
        const QString& zpl;
    };
    const Option options[] = {
        {"1", "203", layout.dpi203}, {"2", "300", layout.dpi300}, {"3", "600", layout.dpi600}};
    for (const Option& o : options) {
        // The code must match exactly: "2" selects the 300 dpi template, while "02" or " 2"
        // matches nothing and reaches the error after the loop.
        if (resolucao != QLatin1String(o.resolucao))
            continue;
        if (o.zpl.trimmed().isEmpty())
            throw LabelError(QStringLiteral("O campo Código ZPL %1 dpi do Layout Etiqueta (%2) "
                                            "está vazio. Por favor verifique.")
                                 .arg(QLatin1String(o.dpi), numero));
        return o.zpl;
    }
    throw LabelError(
        QStringLiteral("A resolução da impressora Zebra desta estação (%1) não é 1 (203 dpi), "
                       "2 (300 dpi) nem 3 (600 dpi): a etiqueta do Layout Etiqueta (%2) não foi "
                       "impressa. Por favor verifique os parâmetros da balança.")
            .arg(resolucao.trimmed().isEmpty() ? QStringLiteral("não informada")
                                               : QStringLiteral("\"%1\"").arg(resolucao),
                 numero));
}

// A null without a type of its own takes the declared one, so the database receives a typed null;
// a real value is bound unchanged.
QVariant boundValue(const TParametrosEtiqueta& item) {
    if (item.valor.isNull() && item.tipoDados.isValid())
        return QVariant(item.tipoDados);
    return item.valor;
}

void printRows(db::Database& db, const PrinterChannels& impressoras,
               const TParametrosEtiquetaList& params, const QString& Porta,
               const QString& statement, const QString& modelo, LabelProgress* Gauge,
               const QString& numero) {
    db::Query q(db);
    q.prepare(statement);
    const QStringList names = statementParameters(statement);
    // Every name is checked before the first bind, and both loops finish before the query is
    // executed, so an undeclared parameter stops the job with nothing sent. Parameters in the list
    // that the statement does not name are ignored.
    for (const QString& name : names)
        if (!params.GetParam(name.toUpper()))
            throw LabelError(QStringLiteral("Parâmetro (%1) informado no SQL do Layout de Etiqueta "
                                            "(%2) não previsto na Rotina de Impressão")
                                 .arg(name, numero));
    for (const QString& name : names) {
        const TParametrosEtiqueta* item = params.GetParam(name);
        if (!item)
            throw LabelError(QStringLiteral("O parâmetro [%1] não foi declarado na lista de "
                                            "parâmetros. Por favor verifique.")
                                 .arg(name));
        q.bind(name, boundValue(*item));
    }
    q.exec();
    if (Gauge)
        Gauge->start(1);

    // Templates name the columns as Oracle reports them.
    QStringList nomes = db::columnNames(q);
    for (QString& nome : nomes)
        nome = db.dialect().suiteColumnName(nome);
    std::vector<ColunaEtiqueta> colunas;
    int enviadas = 0;
    while (q.next()) {
        // Without this, the values of earlier rows would stay in the list next to those of the
        // current one.
        colunas.clear();
        const QVariantList valores = db::rowValues(q);
        // Names and values are paired by position, so valores must hold a value for each column in
        // the order of nomes.
        for (int i = 0; i < nomes.size(); ++i)
            colunas.push_back({nomes.at(i), valores.at(i)});
        const QString texto = preencherModelo(modelo, colunas);
        // The UNICODE marker is looked for in the template, not in the filled text, so column data
        // cannot switch it on. Only sends that return true are counted.
        if (EnviarParaImpressora(impressoras, texto, Porta,
                                 modelo.contains(QLatin1String("<<UNICODE "))))
            ++enviadas;
        if (Gauge)
            Gauge->advance();
    }
    // Nothing on the printer must not read as a printed carcass.
    if (enviadas == 0)
        throw LabelError(QStringLiteral("Nenhuma etiqueta do Layout Etiqueta (%1) foi enviada à "
                                        "porta %2: a consulta não trouxe dados para imprimir.")
                             .arg(numero, Porta));
}

}  // namespace

QString numeroDoLayout(double IDLayout) {
    // Shortest form in the C locale, for the messages: 12.0 reads "12" and 12.5 reads "12.5", with
    // a point whatever the system's locale.
    return QLocale::c().toString(IDLayout, 'g', QLocale::FloatingPointShortest);
}

void SetarDataUtilizacaoLayout(db::Database& db, double IDLayout) {
    // The number passes through layoutKey as in readLayout, so the procedure gets the same key
    // that found the row.
    db.callProcedure(QStringLiteral("ZELTA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO"),
                     {{QStringLiteral("id_layout_exp"), layoutKey(IDLayout)}});
}

bool TParametrosEtiquetaList::ImprimirZPL(db::Database& db, const PrinterChannels& impressoras,
                                          const QString& Porta, const QString& SQL,
                                          LabelProgress* Gauge, double IDLayout) const {
    const QString numero = numeroDoLayout(IDLayout);
    const QString resolucao = ResolucaoImpressoraZebra(db, NomeEstacaoTrabalhoResolucao());
    const std::optional<LayoutTemplates> layout = readLayout(db, IDLayout);
    if (!layout)
        throw LabelError(QStringLiteral("Layout Etiqueta (%1) não localizado. Por favor verifique.")
                             .arg(numero));
    const QString modelo = chooseTemplate(*layout, resolucao, numero);
    // An empty SQL means the layout's own statement; otherwise the caller's query supplies the
    // rows and the layout just the template.
    const QString statement = SQL.isEmpty() ? layout->sql : SQL;

    // From here the layout counts as used whatever happens: labels of earlier rows may
    // already be on the printer.
    std::exception_ptr failure;
    try {
        printRows(db, impressoras, *this, Porta, statement, modelo, Gauge, numero);
    } catch (...) {
        // The error is held rather than left to propagate, so that the gauge is hidden and the
        // usage date recorded on this path too.
        failure = std::current_exception();
    }
    if (Gauge)
        Gauge->hide();
    try {
        SetarDataUtilizacaoLayout(db, IDLayout);
    } catch (...) {
        // The print's own failure is what the operator must read; the usage date is only
        // bookkeeping, so its error is reported only when the print itself succeeded.
        if (!failure)
            throw;
    }
    // Rethrowing the stored pointer keeps the exception's original type, so a LabelError still
    // arrives as one. Failure leaves by exception only; the return value is true or nothing.
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

bool ImprimirEtiquetaZPL(db::Database& db, const PrinterChannels& impressoras, LabelProgress* Gauge,
                         const ParametrosConsulta& Query, const QString& Porta, const QString& SQL,
                         double IDLayout) {
    TParametrosEtiquetaList lista;
    // The value's own type is stored beside it, so a null QDateTime is still bound as a date and
    // time null by boundValue.
    for (const auto& [nome, valor] : Query)
        lista.Add({nome, valor, valor.metaType()});
    return lista.ImprimirZPL(db, impressoras, Porta, SQL, Gauge, IDLayout);
}

}  // namespace labels
