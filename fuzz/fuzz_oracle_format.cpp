// The substitutes' TO_CHAR, NLS setting and RPAD/LPAD, as a label layout stored in the database
// may call them. Fields: a number's text, a number format model, a date and time (ISO), a date
// format model, an NLS setting, then text, width (one byte, signed) and pad for the padding.
// Oracle's refusals are DbError; anything else thrown is a finding.

#include <QDateTime>

#include "FuzzInput.h"
#include "db/AppError.h"
#include "db/OracleFormat.h"

using namespace db::oracle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in(data, size);
    NumericChars chars;
    try {
        chars = parseNlsNumericCharacters(in.text(4));
        FUZZ_CHECK(chars.decimal != chars.group);
    } catch (const AppError&) {
        // Not a valid NLS setting: ORA-12702, and the default characters stay.
    }

    bool ok = false;
    const Decimal number = decimalFromText(in.text(0), &ok);
    if (ok) {
        // Oracle's shortest text reads back as the same number.
        bool again = false;
        const Decimal back = decimalFromText(numberToText(number), &again);
        FUZZ_CHECK(again && back.negative == number.negative && back.integer == number.integer &&
                   back.fraction == number.fraction);
        (void)numberToText(number, chars);
        try {
            (void)formatNumber(number, in.text(1), chars);
        } catch (const AppError&) {
            // ORA-01481: a model element TO_CHAR does not know.
        }
        const double asDouble = in.text(0).toDouble(&again);
        if (again) {
            try {
                (void)decimalFromDouble(asDouble);
            } catch (const AppError&) {
                // Infinity is no Oracle number.
            }
        }
    }

    const QDateTime stamp = QDateTime::fromString(in.text(2), Qt::ISODate);
    try {
        (void)formatDate(stamp.isValid() ? stamp : QDateTime(QDate(2026, 3, 2), QTime(8, 30)),
                         in.text(3));
    } catch (const AppError&) {
        // ORA-01821: a date format element TO_CHAR does not know.
    }

    const qint64 width = static_cast<signed char>(in.small(6));
    const QString pad = in.text(7);
    for (bool left : {false, true}) {
        const QString padded = padText(in.text(5), width, pad, left);
        FUZZ_CHECK(padded.isNull() == (width < 1 || pad.isEmpty()));
        if (!padded.isNull())
            FUZZ_CHECK(padded.size() == width);
    }
    return 0;
}
