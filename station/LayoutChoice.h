#pragma once
// What the blank-label dialog decides about a layout number: whether it may be printed, its
// description, the operator's message when it may not, and the search of active layouts. The
// dialog's statements live here; the window only shows the answer.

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
        QString refusal;      // the operator's message when not accepted
    };

    // 0 (an empty field) is accepted with no description.
    Answer check(qint64 number) const;

    // The search dialog's statement: active layouts, code and description.
    static QString activeLayoutsSearch();
    static QString noDescription();

  private:
    db::Database& db_;
};
