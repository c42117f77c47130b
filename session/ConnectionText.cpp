/*
 * Turns the host's text into connection parameters in two passes: first every line is checked for
 * its form, then each known name is looked up by scanning the lines again from the top. A
 * malformed line therefore stops the parse before a value is taken.
 */
#include "ConnectionText.h"

#include <QRegularExpression>
#include <QStringList>

#include "SessionError.h"

namespace {

QStringList lines(const QString& text) {
    // The pair comes first in the pattern so that a Windows line end counts as one break and the
    // line number in the error stays right.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

}  // namespace

QString connectionTextValue(const QString& text, const QString& name) {
    for (const QString& line : lines(text)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Only the first "=" separates, so "USER NAME=a=b" gives "a=b". Neither side is trimmed:
        // "USER NAME =a" does not match.
        if (eq > 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

db::ConnectionParams parseConnectionText(const QString& text) {
    const QStringList all = lines(text);
    for (int i = 0; i < all.size(); ++i) {
        // Blank lines pass but still count in the reported number; "=valor", with no name, is
        // refused.
        if (!all[i].trimmed().isEmpty() && all[i].indexOf(QLatin1Char('=')) <= 0)
            throw SessionError(
                QStringLiteral("Texto de conexão inválido: a linha %1 não tem a forma NOME=valor.")
                    .arg(i + 1));
    }
    db::ConnectionParams p;
    p.serverName = connectionTextValue(text, QStringLiteral("SERVER NAME"));
    p.userName = connectionTextValue(text, QStringLiteral("USER NAME"));
    p.password = connectionTextValue(text, QStringLiteral("PASSWORD"));
    p.extra.insert(QLatin1String(kDefaultCompanyParam),
                   connectionTextValue(text, QLatin1String(kDefaultCompanyParam)));
    if (p.serverName.trimmed().isEmpty())
        throw SessionError(QStringLiteral("Texto de conexão sem \"SERVER NAME\"."));
    return p;
}
