/*
 * Builds a SELECT piece by piece, one padded text column per layout field, then wraps it around
 * the label query as a derived table. montarCampoSQL appends to a string the caller keeps between
 * calls, and whether that string is empty decides if a fragment opens the SELECT or continues it
 * after a comma. Width and column name are resolved before anything is appended, so a refused
 * field leaves the string as it was. fecharCampoSQL comes last, once the fields are in.
 */
#include "CampoSql.h"

#include <QRegularExpression>
#include <cmath>

#include "LabelError.h"

namespace labels {

namespace {

// Doubling each apostrophe keeps the text inside one SQL string: D'OESTE becomes 'D''OESTE'.
QString literal(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// A column name that exists in the query; doubling inner quotes keeps it one identifier.
QString identifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The width goes into the SQL text, so only a whole number is taken: whatever else a layout
// row holds (a fraction, a word, SQL) is refused before any statement is built.
QString largura(const CampoLayout& campo) {
    const QVariant& valor = campo.tamanho;
    bool ok = false;
    qint64 n = 0;
    switch (valor.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            n = valor.toLongLong(&ok);
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = valor.toDouble();
            // NaN, infinity and fractions fail here, and the 1e9 bound keeps the cast below within
            // qint64: 40.0 gives 40, 40.5 is refused.
            ok = std::isfinite(d) && std::trunc(d) == d && std::abs(d) < 1e9;
            n = ok ? static_cast<qint64>(d) : 0;
            break;
        }
        default:
            if (!valor.isNull()) {
                static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,9}$"));
                const QString text = valor.toString().trimmed();
                // Nine digits at most, so the conversion cannot overflow; going through a number
                // also drops a plus sign and leading zeros, "+040" ending up as 40.
                ok = whole.match(text).hasMatch();
                n = ok ? text.toLongLong() : 0;
            }
    }
    // Null is tested apart from ok because a null double reads as 0, a whole number that would
    // pass.
    if (!ok || valor.isNull())
        throw LabelError(
            QStringLiteral("A largura do campo '%1' do layout não é um número inteiro: \"%2\".")
                .arg(campo.conteudo, valor.isNull() ? QStringLiteral("vazia") : valor.toString()));
    return QString::number(n);
}

QString alias(int ordemRegistro) {
    return QStringLiteral(") AS X") + QString::number(ordemRegistro);
}

}  // namespace

ColunasConsulta::Referencia ColunasConsulta::referencia(const QString& conteudo) const {
    for (const ColunaConsulta& c : colunas_) {
        if (c.nome.compare(conteudo, Qt::CaseInsensitive) != 0)
            continue;
        const QString& nome = dialect_.foldsNamesToLowerCase() ? c.nome : conteudo;
        return {identifier(nome), c.tipo};
    }
    throw LabelError(
        QStringLiteral("Campo '%1' não encontrado na consulta da etiqueta.").arg(conteudo));
}

void montarCampoSQL(QString& tempSQL, const CampoLayout& campo, const ColunasConsulta& colunas) {
    const bool first = tempSQL.isEmpty();
    const QString width = largura(campo);
    const QString tail = alias(campo.ordemRegistro);

    if (campo.tipo != QLatin1String("V")) {
        tempSQL += first ? QStringLiteral("SELECT RPAD(") : QStringLiteral("\r, RPAD(");
        tempSQL += literal(campo.conteudo) + QStringLiteral(", ") + width + tail;
        return;
    }

    const ColunasConsulta::Referencia col = colunas.referencia(campo.conteudo);
    const QString format = literal(campo.formato);
    switch (col.tipo) {
        case TipoColuna::Numero:
            // TRIM removes the blank TO_CHAR reserves for the sign, so padding starts after the
            // digits. The NLS argument fixes comma as decimal mark and point as group mark,
            // whatever the session uses.
            tempSQL += first ? QStringLiteral("SELECT RPAD(TRIM(TO_CHAR(")
                             : QStringLiteral(", RPAD(TRIM(TO_CHAR(");
            tempSQL += col.identificador + QStringLiteral(", ") + format +
                       QStringLiteral(", 'NLS_NUMERIC_CHARACTERS='',.''')), ") + width + tail;
            break;
        case TipoColuna::DataHora:
            tempSQL +=
                first ? QStringLiteral("SELECT RPAD(TO_CHAR(") : QStringLiteral(", RPAD(TO_CHAR(");
            tempSQL += col.identificador + QStringLiteral(" , ") + format + QStringLiteral("), ") +
                       width + tail;
            break;
        case TipoColuna::Texto:
            tempSQL += first ? QStringLiteral("SELECT RPAD(") : QStringLiteral(", RPAD(");
            tempSQL += col.identificador + QStringLiteral(", ") + width + tail;
            break;
        case TipoColuna::NaoSuportado:
            // tempSQL stays empty if this was the first field, so the next one still opens the
            // SELECT.
            break;
    }
}

// consulta goes in whole, so its named parameters survive in the result and still have to be
// bound.
QString fecharCampoSQL(const QString& tempSQL, const QString& consulta,
                       const db::SqlDialect& dialect) {
    const QString close = QLatin1Char(')') + dialect.derivedTableAlias(QStringLiteral("ETIQUETA"));
    if (tempSQL.isEmpty())
        return QStringLiteral("SELECT NULL LINHA FROM (") + consulta + close;
    return tempSQL + QStringLiteral("   FROM (") + consulta + close;
}

}  // namespace labels
