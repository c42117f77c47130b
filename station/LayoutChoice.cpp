/*
 * Decides whether a layout number may be printed by looking it up in the table of layouts. The
 * result travels in one Answer, where accepted stays false until a check passes and the texts say
 * why it did not.
 */
#include "LayoutChoice.h"

#include "db/Query.h"

LayoutChoice::Answer LayoutChoice::check(qint64 number) const {
    Answer answer;
    answer.description = noDescription();
    // Answered without a query, so an empty field works whatever the table holds.
    if (number == 0) {
        answer.accepted = true;
        return answer;
    }
    db::Query q(db_);
    q.prepare(QStringLiteral(
                  "SELECT ATIVO, DESCRICAO FROM ZELTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :id"))
        .bind(QStringLiteral("id"), number);
    q.exec();
    const QString shown = QString::number(number);
    if (!q.next()) {
        answer.refusal = QStringLiteral("Layout (") + shown +
                         QStringLiteral(") inexistente! Por favor, verifique!");
        return answer;
    }
    // An empty flag reads as 0, as everywhere the suite tests it.
    if (q.value(0).toInt() == 0) {
        answer.refusal = QStringLiteral("O Layout (") + shown +
                         QStringLiteral(") encontra-se inativo! Por favor, verifique! ");
        return answer;
    }
    // Reached only by a layout that exists and is active; its own description replaces the "-" set
    // at the start.
    answer.accepted = true;
    answer.description = q.value(1).toString();
    return answer;
}

// A missing port is reported before the number is looked up, so that answer carries only the
// warning and an empty description, not "-".
LayoutChoice::Answer LayoutChoice::confirm(qint64 number, bool portsOffered,
                                           bool portChosen) const {
    if (portsOffered && !portChosen) {
        Answer answer;
        answer.warning =
            QStringLiteral("É necessário informar a porta onde será realizada a impressão.");
        return answer;
    }
    return check(number);
}

QString LayoutChoice::activeLayoutsSearch() {
    return QStringLiteral(
        "SELECT ID_LAYOUT_EXP AS \"Código\", DESCRICAO AS \"Descrição\" "
        "FROM ZELTA_VEN.LAYOUT_EXP WHERE ATIVO = 1");
}

QString LayoutChoice::noDescription() {
    return QStringLiteral("-");
}
