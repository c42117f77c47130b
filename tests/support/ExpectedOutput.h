#pragma once
// Output compared whole with an expected file kept beside the tests (printer bytes, a scripted
// shift's screen). A mismatch fails with a line diff, bytes outside printable ASCII written as
// escapes (\r, \xC3); with ZELTA_UPDATE_EXPECTED=1 in the environment the file is rewritten
// with what the code gives now, for a person to review in the commit's diff.
//
// Only what cannot repeat from run to run is replaced, before the comparison, by a placeholder
// in braces: each Volatile names the exact text of this run (today's date, say) or a pattern
// anchored to its context, never a wildcard over the output.

#include <gtest/gtest.h>
#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

struct Volatile {
    QRegularExpression pattern;  // what this run printed
    QString placeholder;         // what the expected file holds instead, e.g. "{HOJE}"
    // The text of this run, taken literally.
    static Volatile literal(const QString& text, const QString& placeholder) {
        return {QRegularExpression(QRegularExpression::escape(text)), placeholder};
    }
};

// relativePath is under the tests' source folder, e.g. "labels/expected/two-by-two.txt".
::testing::AssertionResult matchesExpectedFile(const QByteArray& actual,
                                               const QString& relativePath,
                                               const QList<Volatile>& volatiles = {});

// The path of a file under the tests' source folder.
QString testSourcePath(const QString& relativePath);

// The line diff printed on a mismatch: "-" lines only expected, "+" lines only actual, two
// lines of context around each change.
QString lineDiff(const QByteArray& expected, const QByteArray& actual);
