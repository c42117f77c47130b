/*
 * Writes numbers and dates as Oracle's TO_CHAR would, and pads text. A number first becomes a
 * Decimal, two strings of digits, so binary floating point plays no part after that; formatNumber
 * then reads the model, rounds to its decimals, lays the digits out from the left and places a
 * sign last. formatDate walks its model once and appends the text of each element. A model that
 * can't be read ends in a DbError rather than partial output.
 */
#include "OracleFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "DbError.h"

namespace db::oracle {

namespace {

[[noreturn]] void badNumberModel(const QString& model) {
    throw DbError(
        QStringLiteral("ORA-01481: modelo de formato de número inválido: \"%1\"").arg(model));
}

[[noreturn]] void badDateModel(const QString& model) {
    throw DbError(QStringLiteral("ORA-01821: formato de data não reconhecido: \"%1\"").arg(model));
}

// Zero, given as all zeros, becomes an empty string, which the rest of the code reads as having no
// integer digits.
QString stripLeadingZeros(const QString& digits) {
    qsizetype i = 0;
    while (i < digits.size() && digits[i] == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

QString stripTrailingZeros(const QString& digits) {
    qsizetype n = digits.size();
    while (n > 0 && digits[n - 1] == QLatin1Char('0'))
        --n;
    return digits.left(n);
}

// The value rounded half away from zero to `decimals` places: integer digits without leading
// zeros, and exactly `decimals` fraction digits.
struct Rounded {
    QString integer;
    QString fraction;
};

// Rounds on the text itself, looking only at the first digit dropped. 9.96 to one place joins "9"
// and "9" to "99", the dropped 6 carries through both nines to "00", a 1 goes in front, and "100"
// splits into "10" and "0".
Rounded roundTo(const Decimal& value, qsizetype decimals) {
    QString fraction = value.fraction;
    if (fraction.size() <= decimals)
        return {value.integer, fraction.leftJustified(decimals, QLatin1Char('0'))};
    const bool up = fraction[decimals] >= QLatin1Char('5');
    QString digits = value.integer + fraction.left(decimals);
    if (up) {
        // The carry turns trailing nines to zeros and raises the first other digit. Running off
        // the front means there were only nines, or no digits at all, as when 0.5 is rounded to no
        // decimals.
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        if (i >= 0)
            digits[i] = QChar(digits[i].unicode() + 1);
        else
            digits.prepend(QLatin1Char('1'));
    }
    const qsizetype intLength = digits.size() - decimals;
    return {stripLeadingZeros(digits.left(intLength)), digits.mid(intLength)};
}

bool isNumberElement(QChar c) {
    return QStringLiteral("90DG.,").contains(c);
}

bool isDigitElement(QChar c) {
    return c == QLatin1Char('9') || c == QLatin1Char('0');
}

bool isDecimalElement(QChar c) {
    return c == QLatin1Char('D') || c == QLatin1Char('.');
}

const char* const kMonths[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                               "MAY",       "JUNE",     "JULY",     "AUGUST",
                               "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
const char* const kDays[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                             "THURSDAY", "FRIDAY", "SATURDAY"};

// Oracle writes names in the case of the element: MON gives JAN, Mon gives Jan, mon gives jan.
QString inCaseOf(const QString& element, const QString& upperText) {
    if (element[0].isLower())
        return upperText.toLower();
    if (element.size() > 1 && element[1].isLower())
        return upperText.left(1) + upperText.mid(1).toLower();
    return upperText;
}

}  // namespace

Decimal decimalFromInt(qint64 value) {
    Decimal d;
    d.negative = value < 0;
    // Through unsigned, so the most negative value keeps its digits.
    const quint64 magnitude =
        d.negative ? quint64(0) - static_cast<quint64>(value) : static_cast<quint64>(value);
    d.integer = stripLeadingZeros(QString::number(magnitude));
    return d;
}

Decimal decimalFromDouble(double value) {
    // Infinity and NaN have no digits to hold and would otherwise come back as a zero Decimal,
    // since the ok flag below is not looked at.
    if (!std::isfinite(value))
        throw DbError(QStringLiteral("ORA-01722: número inválido"));
    bool ok = false;
    return decimalFromText(QString::number(value, 'g', QLocale::FloatingPointShortest), &ok);
}

// Joins the digits from both sides of the point, then moves the point by the exponent. For
// "1.5e-3" the digits are "15" and the point lands at -2, so two zeros go in front and the
// fraction becomes "0015"; for "12e3" the point lands at 5 and three zeros go behind, giving
// "12000".
Decimal decimalFromText(const QString& text, bool* ok) {
    static const QRegularExpression shape(
        QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d{1,4}))?\\s*$"));
    // The pattern lets both digit groups be empty, so "." or a lone sign matches and has to be
    // turned down separately.
    const auto m = shape.match(text);
    *ok = m.hasMatch() && !(m.captured(2).isEmpty() && m.captured(3).isEmpty());
    if (!*ok)
        return {};
    QString digits = m.captured(2) + m.captured(3);
    qsizetype point = m.captured(2).size() + m.captured(4).toInt();
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    if (point > digits.size())
        digits.append(QString(point - digits.size(), QLatin1Char('0')));
    Decimal d;
    d.integer = stripLeadingZeros(digits.left(point));
    d.fraction = stripTrailingZeros(digits.mid(point));
    d.negative = m.captured(1) == QLatin1String("-") && !(d.integer + d.fraction).isEmpty();
    return d;
}

NumericChars parseNlsNumericCharacters(const QString& nls) {
    static const QRegularExpression shape(
        QStringLiteral("^\\s*NLS_NUMERIC_CHARACTERS\\s*=\\s*'(.)(.)'\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = shape.match(nls);
    const auto invalid = [](QChar c) { return c.isDigit() || QStringLiteral("+-<> ").contains(c); };
    if (!m.hasMatch() || m.captured(1) == m.captured(2) || invalid(m.captured(1)[0]) ||
        invalid(m.captured(2)[0]))
        throw DbError(
            QStringLiteral("ORA-12702: parâmetro NLS inválido na função SQL: \"%1\"").arg(nls));
    return {m.captured(1)[0], m.captured(2)[0]};
}

QString numberToText(const Decimal& value, const NumericChars& chars) {
    // A zero Decimal has both parts empty and would otherwise print as nothing.
    if (value.integer.isEmpty() && value.fraction.isEmpty())
        return QStringLiteral("0");
    QString text = value.negative ? QStringLiteral("-") : QString();
    text += value.integer;
    if (!value.fraction.isEmpty())
        text += chars.decimal + value.fraction;
    return text;
}

// Splits the model into prefix, body and sign, lays the rounded digits over the body's integer
// places, then adds the decimals and the sign. With 1234.5 and "9G999D00" the places give "1", the
// group character and "234", the fraction is "50", and the default sign puts a blank in front: "
// 1,234.50" with the default characters.
QString formatNumber(const Decimal& value, const QString& model, const NumericChars& chars) {
    const QString upper = model.toUpper();
    qsizetype i = 0;
    const bool fill = !upper.startsWith(QLatin1String("FM"));
    if (!fill)
        i = 2;
    enum class Sign { Default, Leading, Trailing, Minus } sign = Sign::Default;
    if (upper.mid(i, 1) == QLatin1String("S")) {
        sign = Sign::Leading;
        ++i;
    }
    QString body;
    while (i < upper.size() && isNumberElement(upper[i]))
        body += upper[i++];
    const QString rest = upper.mid(i);
    if (rest == QLatin1String("S") && sign == Sign::Default)
        sign = Sign::Trailing;
    else if (rest == QLatin1String("MI") && sign == Sign::Default)
        sign = Sign::Minus;
    else if (!rest.isEmpty())
        badNumberModel(model);

    // Split the body at the decimal character; groups only among the integer digits.
    qsizetype point = -1;
    qsizetype intDigits = 0;
    qsizetype fracDigits = 0;
    for (qsizetype k = 0; k < body.size(); ++k) {
        const QChar c = body[k];
        if (isDecimalElement(c)) {
            if (point >= 0)
                badNumberModel(model);
            point = k;
        } else if (isDigitElement(c)) {
            ++(point >= 0 ? fracDigits : intDigits);
        } else if (point >= 0 || k == 0) {
            badNumberModel(model);
        }
    }
    if (intDigits + fracDigits == 0)
        badNumberModel(model);
    const QString intModel = point >= 0 ? body.left(point) : body;
    const QString fracModel = point >= 0 ? body.mid(point + 1) : QString();

    // Rounding comes before the width check because it can add a digit: 99.96 under "99.9" becomes
    // 100.0 and no longer fits.
    const Rounded r = roundTo(value, fracDigits);
    // A negative value that rounds to zero loses its sign, as -0.04 does under "0.0".
    const bool negative =
        value.negative && !(r.integer.isEmpty() && stripLeadingZeros(r.fraction).isEmpty());
    // Overflow fills the body's width plus one place, whatever sign or FM the model has: 1234
    // under "999.99" gives seven marks.
    if (r.integer.size() > intDigits)
        return QString(body.size() + 1, QLatin1Char('#'));

    // Blanks on the left until the number's first digit or the model's first 0; a zero
    // integer part still shows one 0 when the model has no decimals.
    qsizetype firstForced = intModel.indexOf(QLatin1Char('0'));
    // Turned from a position in the model into a count of digit places, so group characters drop
    // out: "9,990" has its 0 at position 4 but forces zeros from place 3.
    if (firstForced >= 0)
        firstForced = intModel.left(firstForced).count(QLatin1Char('9'));
    else
        firstForced = (r.integer.isEmpty() && fracDigits == 0) ? intDigits - 1 : intDigits;
    const qsizetype firstOwn = intDigits - r.integer.size();
    QString text;
    bool started = false;
    qsizetype digit = 0;
    for (const QChar c : intModel) {
        if (isDigitElement(c)) {
            if (digit >= firstOwn) {
                text += r.integer[digit - firstOwn];
                started = true;
            } else if (digit >= firstForced) {
                text += QLatin1Char('0');
                started = true;
            } else {
                text += QLatin1Char(' ');
            }
            ++digit;
        } else {
            // Before the first shown digit a separator becomes a blank, so 5 under "9,999" has no
            // stray comma. G prints the given group character, while ',' prints as itself.
            text += started ? (c == QLatin1Char('G') ? chars.group : QLatin1Char(',')) : QChar(' ');
        }
    }
    if (point >= 0) {
        text += body[point] == QLatin1Char('D') ? chars.decimal : QLatin1Char('.');
        QString fraction = r.fraction;
        // Fill mode drops trailing zeros that only 9s asked for ("FM9.99" prints 1.5 as 1.5).
        if (!fill) {
            // fraction and fracModel run place for place, so the last digit left is checked
            // against its own model character, and a 0 in the model stops the cutting. The decimal
            // character stays even when all decimals go: 2 under "FM9.99" gives "2.".
            while (!fraction.isEmpty() && fraction.back() == QLatin1Char('0') &&
                   fracModel[fraction.size() - 1] == QLatin1Char('9'))
                fraction.chop(1);
        }
        text += fraction;
    }

    // A sign in front goes directly before the number, after the blanks: -5 under "9999" gives "
    // -5".
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == QLatin1Char(' '))
        ++lead;
    switch (sign) {
        case Sign::Default:
            text.insert(lead, negative ? QLatin1Char('-') : QLatin1Char(' '));
            break;
        case Sign::Leading:
            text.insert(lead, negative ? QLatin1Char('-') : QLatin1Char('+'));
            break;
        case Sign::Trailing:
            text += negative ? QLatin1Char('-') : QLatin1Char('+');
            break;
        case Sign::Minus:
            text += negative ? QLatin1Char('-') : QLatin1Char(' ');
            break;
    }
    // FM also drops the blank that holds the place of a plus sign.
    return fill ? text : text.trimmed();
}

// Each turn of the loop consumes one quoted text, separator or element, or throws. AM and PM are
// interchangeable in a model: the hour picks the text, and the element only its case.
QString formatDate(const QDateTime& value, const QString& model) {
    // The month and day names are looked up by the date's own numbers.
    if (!value.isValid())
        throw DbError(QStringLiteral("ORA-01858: data inválida para o formato \"%1\"").arg(model));
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool fill = true;
    qsizetype i = 0;
    // Fill mode pads with zeros on the left: 5 March under "DD/MM" is "05/03", under "FMDD/MM" it
    // is "5/3".
    const auto number = [&](int n, int width) {
        out += fill ? QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')) : QString::number(n);
    };
    const auto name = [&](const QString& element, const QString& upperText, int width) {
        QString text = inCaseOf(element, upperText);
        out += fill ? text.leftJustified(width, QLatin1Char(' ')) : text;
    };
    while (i < model.size()) {
        const QChar c = model[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = model.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                badDateModel(model);
            out += model.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (QStringLiteral("/-:.,; ").contains(c)) {
            out += c;
            ++i;
            continue;
        }
        // The first match wins, so a longer element has to stand before its own beginning: YYYY
        // before YY, MONTH before MON, HH24 and HH12 before HH, and D after DAY, DY and DD.
        static const char* const elements[] = {"FM",   "YYYY", "YY", "MONTH", "MON", "MM",
                                               "MI",   "DAY",  "DY", "DD",    "D",   "HH24",
                                               "HH12", "HH",   "SS", "AM",    "PM"};
        QString element;
        for (const char* e : elements) {
            // Compared in place: upper-casing first would let a letter that upper-cases to
            // two ("ß" to "SS") pass for an element it is not.
            if (QStringView(model).mid(i).startsWith(QLatin1String(e), Qt::CaseInsensitive)) {
                element = model.mid(i, qsizetype(qstrlen(e)));
                break;
            }
        }
        if (element.isEmpty())
            badDateModel(model);
        i += element.size();
        const QString e = element.toUpper();
        const int weekday = date.dayOfWeek() % 7;  // Sunday first, as Oracle's American territory
        const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        if (e == QLatin1String("FM"))
            fill = !fill;  // Oracle's FM switches fill mode for the rest of the model
        else if (e == QLatin1String("YYYY"))
            number(date.year(), 4);
        else if (e == QLatin1String("YY"))
            number(date.year() % 100, 2);
        else if (e == QLatin1String("MONTH"))
            name(element, QLatin1String(kMonths[date.month() - 1]), 9);
        else if (e == QLatin1String("MON"))
            name(element, QLatin1String(kMonths[date.month() - 1]).left(3), 3);
        else if (e == QLatin1String("MM"))
            number(date.month(), 2);
        else if (e == QLatin1String("MI"))
            number(time.minute(), 2);
        else if (e == QLatin1String("DAY"))
            name(element, QLatin1String(kDays[weekday]), 9);
        else if (e == QLatin1String("DY"))
            name(element, QLatin1String(kDays[weekday]).left(3), 3);
        else if (e == QLatin1String("DD"))
            number(date.day(), 2);
        else if (e == QLatin1String("D"))
            number(weekday + 1, 1);
        else if (e == QLatin1String("HH24"))
            number(time.hour(), 2);
        else if (e == QLatin1String("HH") || e == QLatin1String("HH12"))
            number(hour12, 2);
        else if (e == QLatin1String("SS"))
            number(time.second(), 2);
        else
            name(element, time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), 2);
    }
    return out;
}

// Whole copies of pad are added until there are enough, then the surplus is cut off: "x" padded to
// 4 with "ab" on the left gives "abax".
QString padText(const QString& text, qint64 width, const QString& pad, bool left) {
    // An empty pad must be caught here, as the loop below would never end with it.
    if (width < 1 || pad.isEmpty())
        return QString();
    if (text.size() >= width)
        return text.left(width);
    QString fill;
    while (fill.size() < width - text.size())
        fill += pad;
    fill.truncate(width - text.size());
    return left ? fill + text : text + fill;
}

}  // namespace db::oracle
