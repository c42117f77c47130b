#include "numedit/NumEditRules.h"

#include <cmath>

namespace numedit {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Rounding a small negative number to the decimals shown gives "-0.00"; the operator would read
// that as a negative value where there is none.
QString withoutNegativeZero(QString text) {
    if (text.startsWith(u'-')) {
        bool anyNonZero = false;
        for (QChar c : text) {
            anyNonZero = anyNonZero || (isDigit(c) && c != u'0');
        }
        if (!anyNonZero) {
            text.remove(0, 1);
        }
    }
    return text;
}

}  // namespace

NumEditRules::NumEditRules(int decimals, QChar decimalSeparator, QChar thousandsSeparator)
    : decimals_(decimals < 0 ? 0 : decimals),
      decimalSeparator_(decimalSeparator),
      thousandsSeparator_(thousandsSeparator) {}

NumEditRules NumEditRules::forLocale(int decimals, const QLocale& locale) {
    // Qt gives the separators as strings; every locale we run under has one-character ones.
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    return NumEditRules(decimals, point.isEmpty() ? QChar(u'.') : point.front(),
                        group.isEmpty() ? QChar(u',') : group.front());
}

double NumEditRules::valueOf(const QString& text) const {
    // The buffer is built in C notation so the conversion does not depend on the locale again.
    QString buffer = QStringLiteral("0");
    bool hasPoint = false;
    for (QChar c : text) {
        if (isDigit(c)) {
            buffer.append(c);
        } else if (c == decimalSeparator_ && !hasPoint) {
            buffer.append(u'.');
            hasPoint = true;
        }
    }
    double value = buffer.toDouble();
    if (buffer != QStringLiteral("0") && text.startsWith(u'-')) {
        value = -value;
    }
    return value == 0.0 ? 0.0 : value;
}

QString NumEditRules::fixedText(double value) const {
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    QString text;
    if (std::abs(value) >= std::pow(10.0, kSignificantDigits)) {
        text = QString::number(value, 'E', kSignificantDigits - 1);
    } else {
        text = withoutNegativeZero(QString::number(value, 'f', decimals_));
    }
    return text.replace(u'.', decimalSeparator_);
}

QString NumEditRules::groupedText(double value) const {
    QString text = fixedText(value);
    if (text.contains(u'E')) {
        return text;
    }
    const qsizetype integerStart = text.startsWith(u'-') ? 1 : 0;
    qsizetype integerEnd = text.indexOf(decimalSeparator_);
    if (integerEnd < 0) {
        integerEnd = text.size();
    }
    for (qsizetype at = integerEnd - 3; at > integerStart; at -= 3) {
        text.insert(at, thousandsSeparator_);
    }
    return text;
}

}  // namespace numedit
