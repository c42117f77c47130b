#include "DadosParaJSON.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <nlohmann/json.hpp>

#include "TraceError.h"
#include "db/ResultRows.h"

namespace trace {

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString& text) {
    return text.toStdString();
}

qsizetype indexOfColumn(const QStringList& colunas, const QString& nome) {
    for (qsizetype i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// How numbers arrive decides tpNumeric. PostgreSQL (QPSQL) gives integer and bigint columns as
// int and qlonglong, numeric and double precision as double, and keeps the column's type on a
// null. SQLite (QSQLITE) types each value by how it is stored: an INTEGER column or a whole
// literal gives qlonglong, a REAL column double, and every null arrives as a null text, which
// tpNumeric therefore writes as "0.00".
bool isIntegerTyped(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

double realValue(const QVariant& v) {
    if (v.isNull())
        return 0.0;
    if (v.typeId() != QMetaType::QString)
        return v.toDouble();
    const QString text = v.toString().trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok)
        return value;
    // A number kept as text in the suite's own format ("120,5").
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

qlonglong integerValue(const QVariant& v) {
    if (v.isNull())
        return 0;
    if (isIntegerTyped(v))
        return v.toLongLong();
    return std::llround(realValue(v));
}

// The text a field shows: dates as the suite's short format, as the plant reads them.
QString fieldText(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return v.toString();
}

// A date or date-time value, from the types Query delivers or from text in the formats the
// suite writes; nothing for a blank or unreadable value.
std::optional<QDateTime> dateTimeValue(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? std::optional(v.toDateTime()) : std::nullopt;
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? std::optional(v.toDate().startOfDay()) : std::nullopt;
    const QString text = v.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd'T'HH:mm:ss.zzz",
                               "yyyy-MM-dd'T'HH:mm:ss", "dd/MM/yyyy HH:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    for (const char* format : {"yyyy-MM-dd", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(text, QLatin1String(format));
        if (d.isValid())
            return d.startOfDay();
    }
    return std::nullopt;
}

Json dateMember(const QVariant& v, const char* format) {
    const std::optional<QDateTime> dt = dateTimeValue(v);
    if (!dt)
        return nullptr;
    return utf8(dt->toString(QLatin1String(format)));
}

constexpr const char* kDate = "yyyy-MM-dd";
constexpr const char* kDateTime = "yyyy-MM-dd'T'HH:mm:ss.zzz";

Json member(const QVariant& v, TJSONTipoCampo tipo) {
    switch (tipo) {
        case tpString:
            return utf8(fieldText(v));
        case tpNumeric:
            if (isIntegerTyped(v))
                return integerValue(v);
            return utf8(QString::number(realValue(v), 'f', 2));
        case tpInteger:
            return integerValue(v);
        case tpBoolean:
            return !v.isNull() && v.toBool();
        case tpDate:
            return dateMember(v, kDate);
        case tpDateTime:
            return dateMember(v, kDateTime);
        case tpMoney:
            break;
    }
    return nullptr;
}

// What a member holds when the row has no such column.
Json absentMember(TJSONTipoCampo tipo) {
    switch (tipo) {
        case tpString:
            return "";
        case tpBoolean:
            return false;
        case tpNumeric:
        case tpInteger:
            return 0;
        case tpDate:
        case tpDateTime:
        case tpMoney:
            break;
    }
    return nullptr;
}

Json objectOf(const QStringList& colunas, const QVariantList& valores,
              const MapaDadosParaJSON& mapa) {
    Json object = Json::object();
    for (const TDeDadosParaJSON& entrada : mapa) {
        // A money entry names a column the mapping knows of but no body carries.
        if (entrada.TipoDoCampoJSON == tpMoney)
            continue;
        const qsizetype at = indexOfColumn(colunas, entrada.NomeColunaDataSet);
        object[utf8(entrada.NomeColunaAPI)] = at >= 0 && at < valores.size()
                                                  ? member(valores.at(at), entrada.TipoDoCampoJSON)
                                                  : absentMember(entrada.TipoDoCampoJSON);
    }
    return object;
}

QString text(const Json& json) {
    return QString::fromStdString(json.dump());
}

}  // namespace

QString DataSetParaJSON(const QStringList& colunas, const QVariantList& valores,
                        const MapaDadosParaJSON& mapa, const std::optional<QString>& notasFiscais) {
    Json object = objectOf(colunas, valores, mapa);
    if (notasFiscais) {
        Json notas = Json::parse(utf8(*notasFiscais), nullptr, false);
        if (!notas.is_array())
            throw TraceError(QStringLiteral("As notas fiscais não formam uma lista JSON: %1")
                                 .arg(*notasFiscais));
        object["notas_fiscais"] = std::move(notas);
    }
    return text(object);
}

QString DataSetParaJSON(const db::ResultRows& dataSet, std::size_t linha,
                        const MapaDadosParaJSON& mapa, const std::optional<QString>& notasFiscais) {
    if (linha >= dataSet.rows.size())
        return {};
    return DataSetParaJSON(dataSet.columns, dataSet.rows[linha], mapa, notasFiscais);
}

QString DataSetParaJSONArray(const db::ResultRows& dataSet, const MapaDadosParaJSON& mapa) {
    Json array = Json::array();
    for (const QVariantList& valores : dataSet.rows)
        array.push_back(objectOf(dataSet.columns, valores, mapa));
    return text(array);
}

}  // namespace trace
