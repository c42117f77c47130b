#pragma once
// Oracle's TO_CHAR format models and padding rules, for the substitutes: label layouts stored
// in the database are Oracle SELECTs and must print on SQLite exactly as on the plant's server.
// Errors are DbError with Oracle's message, so a bad layout reads the same everywhere.

#include <QDateTime>
#include <QString>

namespace db::oracle {

// Decimal and group characters (NLS_NUMERIC_CHARACTERS); the session default is ".,".
struct NumericChars {
    QChar decimal = QLatin1Char('.');
    QChar group = QLatin1Char(',');
};

// A number held as decimal digits, so rounding to a model's decimals is decimal rounding
// (2.675 with two decimals gives 2.68, as Oracle's NUMBER does), not binary.
struct Decimal {
    bool negative = false;
    QString integer;   // no leading zeros; empty for zero
    QString fraction;  // no trailing zeros
};

Decimal decimalFromInt(qint64 value);
// The shortest text that reads back as the same double.
Decimal decimalFromDouble(double value);
// Plain or exponent text ("-12.5", "1e-3"); ok is false when it is not a number.
Decimal decimalFromText(const QString& text, bool* ok);

// Parses "NLS_NUMERIC_CHARACTERS = ',.'"; throws on any other setting (ORA-12702).
NumericChars parseNlsNumericCharacters(const QString& nls);

// TO_CHAR(number): Oracle's shortest text (".5", "-1234.5").
QString numberToText(const Decimal& value, const NumericChars& chars = {});
// TO_CHAR(number, model): digits 9 and 0, D, G, '.', ',', FM, S (leading or trailing), MI.
// Throws ORA-01481 for any other model.
QString formatNumber(const Decimal& value, const QString& model, const NumericChars& chars = {});

// TO_CHAR(date, model): YYYY YY MM MON MONTH DD DY DAY D HH HH12 HH24 MI SS AM PM, FM,
// "quoted text" and the separators / - : . , ; and blank. Names are English, as under Oracle's
// default NLS_DATE_LANGUAGE. Throws ORA-01821 for any other element.
QString formatDate(const QDateTime& value, const QString& model);

// RPAD / LPAD: Oracle cuts text longer than width; a width below 1 or an empty pad gives
// null, signalled by a null QString.
QString padText(const QString& text, qint64 width, const QString& pad, bool left);

}  // namespace db::oracle
