/*
 * Takes a typed badge apart through readLabelBadge and looks up the classified carcass its number
 * belongs to.
 */
#include "SecondCopyBadge.h"

#include "db/Database.h"
#include "db/Query.h"
#include "station/BadgeText.h"

namespace secondcopy {

namespace {

const QString kValidaCracha = QStringLiteral(
    "SELECT CRACHA FROM ZELTA_PEC.REGISTRO_ABATE "
    "WHERE CLASSIFICADO = 1 AND DATA_CLASSIFICACAO IS NOT NULL "
    "AND DATA_ABATE = :data_abate AND CODIGO_EMPRESA = :codigo_empresa "
    "AND SUBSTR(CRACHA, 1, :tamanho) = :cracha");

}  // namespace

QString badgeKey(const QString& badge) {
    return station::readLabelBadge(badge.trimmed()).key;
}

// Unlike badgeKey, this and the two functions below hand the text on untrimmed; SecondCopy::print
// has trimmed it already.
QString labelDateText(const QString& badge) {
    return station::readLabelBadge(badge).dateText;
}

QDate labelDate(const QString& badge) {
    return station::readLabelBadge(badge).date;
}

QString badgeHalf(const QString& badge) {
    return station::readLabelBadge(badge).half;
}

// Compares as many leading characters of CRACHA as the key has: key 0012 binds a length of 4 and
// finds a stored 0012A.
QVariant findClassifiedBadge(db::Database& db, const QString& key, const QDate& dataAbate,
                             int empresa) {
    db::Query q(db);
    // The prefix length is bound as a number: PostgreSQL cannot tell length() of an untyped
    // parameter apart between its text and binary overloads.
    q.prepare(kValidaCracha)
        .bind(QStringLiteral("data_abate"), dataAbate)
        .bind(QStringLiteral("codigo_empresa"), empresa)
        .bind(QStringLiteral("tamanho"), static_cast<int>(key.size()))
        .bind(QStringLiteral("cracha"), key);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

// The text is upper-cased even when it is refused: 12a becomes 12A and stands, 12c becomes 12C and
// does not. An empty text is accepted, so the field can be cleared.
bool acceptBadgeInput(QString& input) {
    input = input.toUpper();
    for (const QChar ch : input) {
        if (!ch.isDigit() && ch != QLatin1Char('A') && ch != QLatin1Char('B'))
            return false;
    }
    return true;
}

}  // namespace secondcopy
