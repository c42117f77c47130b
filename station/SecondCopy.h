#pragma once
// What the second-copy dialog decides when the operator asks for the print: the badge's
// classified carcass of the station's day, the label date check at the classification station,
// and the call that prints. The dialog only shows the answer.

#include <QString>

class SecondCopyCaller;
namespace db {
class Database;
}

class SecondCopy final {
  public:
    SecondCopy(db::Database& database, SecondCopyCaller& caller) : db_(database), caller_(caller) {}

    enum class Outcome {
        Ignored,      // no badge typed: nothing happens
        Printed,      // the caller printed it: the dialog closes
        NotFound,     // error shown, the dialog closes without printing
        InvalidDate,  // warning shown, the operator corrects the badge
        WrongDate,    // error shown, the badge field is emptied for another read
    };
    struct Answer {
        Outcome outcome = Outcome::Ignored;
        QString message;  // the operator's message for the three refusals
    };

    // The badge as typed; port empty prints on every printer.
    Answer print(const QString& typed, const QString& port) const;

  private:
    db::Database& db_;
    SecondCopyCaller& caller_;
};
