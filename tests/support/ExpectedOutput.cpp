/*
 * Compares a run's bytes with a stored file, or rewrites that file on request, and renders a
 * mismatch as a readable diff. matchesExpectedFile normalises the actual bytes first and then
 * either writes or compares them, so placeholders reach the file and the comparison alike. Only a
 * mismatch calls lineDiff, which splits both sides into lines, aligns them and prints the changes
 * through readable(). Nothing is kept between calls.
 */
#include "ExpectedOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace {

// Patterns run in list order, each on the text the earlier ones left, so a later pattern can also
// match inside a placeholder already put in.
QByteArray normalised(const QByteArray& actual, const QList<Volatile>& volatiles) {
    // With nothing to replace, the bytes skip the trip through QString, which would turn bytes
    // that are not valid UTF-8 into replacement characters.
    if (volatiles.isEmpty())
        return actual;
    QString text = QString::fromUtf8(actual);
    for (const Volatile& v : volatiles)
        text.replace(v.pattern, v.placeholder);
    return text.toUtf8();
}

// A line as a person can read it: printable ASCII as it is, the rest escaped.
QString readable(const QByteArray& line) {
    QString out;
    for (const char ch : line) {
        // Where char is signed, 0xC3 would be negative; as unsigned it is 195 and prints as \xC3.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == '\r')
            out += QStringLiteral("\\r");
        else if (byte == '\t')
            out += QStringLiteral("\\t");
        else if (byte == '\\')
            out += QStringLiteral("\\\\");
        else if (byte < 0x20 || byte >= 0x7F)
            out += QStringLiteral("\\x") +
                   QString::number(byte, 16).rightJustified(2, QLatin1Char('0')).toUpper();
        else
            out += QLatin1Char(static_cast<char>(byte));
    }
    return out;
}

// A '\r' stays in its line, so CRLF against LF counts as a changed line. "a" and "a\n" both give
// one line; lineDiff reports that difference separately.
QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    // The text after the last newline; a file that ends in one has none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

QString testSourcePath(const QString& relativePath) {
    return QDir(QStringLiteral(CLASSIF_TESTS_SOURCE_DIR)).filePath(relativePath);
}

QString lineDiff(const QByteArray& expected, const QByteArray& actual) {
    const QList<QByteArray> a = linesOf(expected);
    const QList<QByteArray> b = linesOf(actual);
    const auto n = static_cast<std::size_t>(a.size());
    const auto m = static_cast<std::size_t>(b.size());
    // Longest common subsequence of lines; the outputs compared here are a few thousand lines.
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    // lcs[i][j] is the length of the best match between a from i on and b from j on. Filling from
    // the end has the three neighbours ready, and the extra row and column of zeros stand for an
    // exhausted side.
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            lcs[i][j] = a[static_cast<qsizetype>(i)] == b[static_cast<qsizetype>(j)]
                            ? lcs[i + 1][j + 1] + 1
                            : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    struct Step {
        char mark;
        QByteArray line;
    };
    std::vector<Step> steps;
    std::size_t i = 0, j = 0;
    // Walks forward along a longest match. A tie goes to '-', so a changed line prints its
    // expected text before its actual one. The j == m test comes first because lcs[i][j + 1] would
    // lie outside the row.
    while (i < n || j < m) {
        if (i < n && j < m && a[static_cast<qsizetype>(i)] == b[static_cast<qsizetype>(j)]) {
            steps.push_back({' ', a[static_cast<qsizetype>(i)]});
            ++i;
            ++j;
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            steps.push_back({'-', a[static_cast<qsizetype>(i++)]});
        } else {
            steps.push_back({'+', b[static_cast<qsizetype>(j++)]});
        }
    }
    constexpr std::size_t kContext = 2;
    QString out;
    std::size_t lastShown = 0;
    bool any = false;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        bool near = false;
        // The lower bound is tested before subtracting because k is unsigned: k = 1 must start at
        // 0, not wrap round.
        for (std::size_t d = (k >= kContext ? k - kContext : 0);
             d < std::min(steps.size(), k + kContext + 1); ++d)
            near = near || steps[d].mark != ' ';
        if (!near)
            continue;
        // A gap is marked only between two shown groups, never before the first or after the last.
        if (any && k > lastShown + 1)
            out += QStringLiteral("  ...\n");
        out += QString(QLatin1Char(steps[k].mark)) + QLatin1Char(' ') + readable(steps[k].line) +
               QLatin1Char('\n');
        lastShown = k;
        any = true;
    }
    const bool endsA = expected.endsWith('\n'), endsB = actual.endsWith('\n');
    if (endsA != endsB)
        out += QStringLiteral("  (%1 ends in a newline, %2 does not)\n")
                   .arg(endsA ? QStringLiteral("expected") : QStringLiteral("actual"),
                        endsA ? QStringLiteral("actual") : QStringLiteral("expected"));
    return out;
}

::testing::AssertionResult matchesExpectedFile(const QByteArray& actual,
                                               const QString& relativePath,
                                               const QList<Volatile>& volatiles) {
    const QString path = testSourcePath(relativePath);
    const QByteArray got = normalised(actual, volatiles);
    // Exactly "1" rewrites; any other value compares. This branch succeeds without looking at the
    // old contents.
    if (qEnvironmentVariable("ZELTA_UPDATE_EXPECTED") == QLatin1String("1")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(got) != got.size())
            return ::testing::AssertionFailure() << "could not rewrite " << path.toStdString()
                                                 << ": " << file.errorString().toStdString();
        return ::testing::AssertionSuccess() << "rewrote " << path.toStdString();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure()
               << "no expected file " << path.toStdString()
               << " (ZELTA_UPDATE_EXPECTED=1 writes it from this run)";
    const QByteArray expected = file.readAll();
    if (expected == got)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "output differs from " << relativePath.toStdString()
           << " (- expected, + actual; ZELTA_UPDATE_EXPECTED=1 rewrites the file):\n"
           << lineDiff(expected, got).toStdString();
}
