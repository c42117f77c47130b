// Badge texts as the serial reader, a keyboard reader or the operator's typing bring them.
// Fields: the text, the identification method ("C" or other), the station date. A refused typed
// badge is an AppError for the operator; anything else thrown is a finding.

#include "FuzzInput.h"
#include "db/AppError.h"
#include "station/BadgeText.h"

using namespace station;

namespace {

bool onlyBadgeCharacters(const QString& text) {
    for (QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('A') ||
              c == QLatin1Char('B')))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in(data, size);
    const QString text = in.text(0);
    const QString metodo = in.text(1);
    const QString stationDate = in.text(2);

    const LabelBadge label = readLabelBadge(text);
    FUZZ_CHECK(label.key.size() <= 4 && label.half.size() <= 1);
    FUZZ_CHECK(!label.date.isValid() || label.dateText.size() == 10);

    const SerialBadge serial = readSerialBadge(text, metodo, stationDate);
    FUZZ_CHECK(onlyBadgeCharacters(serial.kept));
    if (!serial.ignored && !serial.command)
        FUZZ_CHECK(onlyBadgeCharacters(serial.key) && !serial.key.isEmpty());

    try {
        const TypedBadge typed = readTypedBadge(text, metodo);
        if (!typed.key.isEmpty() && !wholeTextIsBadge(metodo))
            FUZZ_CHECK(typed.lookupKey.size() == 4);
    } catch (const AppError&) {
        // A key that is not a number: the operator is told.
    }

    for (QChar c : text) {
        for (bool capturing : {false, true}) {
            const std::optional<QChar> shown = acceptedBadgeCharacter(c, capturing);
            if (capturing)
                FUZZ_CHECK(shown.has_value());
        }
    }
    if (const auto code = sixCharacterCode(text))
        FUZZ_CHECK(code->identifier.size() == 4);
    return 0;
}
