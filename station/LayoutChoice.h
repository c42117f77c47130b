#pragma once
// What the blank-label dialog decides about a layout number: whether it may be printed, its
// description, the operator's message when it may not, the port the confirmation needs, and the
// search of active layouts. The dialog's statements live here; the window only shows the answer.

#include <QString>

namespace db {
class Database;
}

class LayoutChoice final {
  public:
    explicit LayoutChoice(db::Database& database) : db_(database) {}

    struct Answer {
        bool accepted = false;
        QString description;  // shown beside the field ("-" when none)
        QString refusal;      // the operator's error when the layout is refused
        QString warning;      // the operator's warning when the port is missing
    };

    // 0 (an empty field) is accepted with no description.
    Answer check(qint64 number) const;
    // "&OK": with ports offered one must be chosen; then the number's check.
    Answer confirm(qint64 number, bool portsOffered, bool portChosen) const;

    // The search dialog's statement: active layouts, code and description.
    static QString activeLayoutsSearch();
    static QString noDescription();

  private:
    db::Database& db_;
};
