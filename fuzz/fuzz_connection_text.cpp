// The host's connection text and the server address it names. Field: the text. A malformed
// text or address is refused with the session's or the database's error; the refusal must never
// repeat the password.

#include "FuzzInput.h"
#include "db/AppError.h"
#include "db/ServerAddress.h"
#include "session/ConnectionText.h"

#include <QRegularExpression>

namespace {

// The text with every password line's value replaced: the refusal must read the same.
QString otherPassword(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    for (QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0)
            line = line.left(eq + 1) + QStringLiteral("x");
    }
    return lines.join(QLatin1Char('\n'));
}

QString refusal(const QString& text) {
    try {
        (void)parseConnectionText(text);
        return {};
    } catch (const AppError& e) {
        return e.message();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in(data, size);
    const QString text = in.text(0);
    (void)connectionTextValue(text, QStringLiteral("SERVER NAME"));
    (void)connectionTextValue(text, QString::fromLatin1(kDefaultCompanyParam));
    FUZZ_CHECK(refusal(text) == refusal(otherPassword(text)));
    // The address alone, as a host may hand any text there.
    for (const QString& address :
         {text, connectionTextValue(text, QStringLiteral("SERVER NAME"))}) {
        try {
            const db::ServerAddress parsed = db::ServerAddress::parse(address);
            if (parsed.backend == db::Backend::Postgres)
                FUZZ_CHECK(parsed.port == -1 || (parsed.port > 0 && parsed.port <= 65535));
        } catch (const AppError&) {
            // A malformed URL: refused with its reason.
        }
    }
    return 0;
}
