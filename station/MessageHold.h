#pragma once
// Messages held back while the save's transaction is open and shown once it has ended, in the
// order the save told them.

#include <QString>
#include <vector>

struct HeldMessage {
    enum class Kind {
        Large,      // the large message that waits (MostraMensagem)
        Temporary,  // the message form that closes itself
        Panel,      // the message form's panel, waiting
    };
    QString text;
    int fontSize = 0;
    Kind kind = Kind::Large;
};

// While alive, points the station's hold slot at the given list; the slot is empty again when
// it goes, also when the save leaves by an exception.
class MessageHold final {
  public:
    MessageHold(std::vector<HeldMessage>*& slot, std::vector<HeldMessage>& messages) : slot_(slot) {
        slot_ = &messages;
    }
    ~MessageHold() { slot_ = nullptr; }
    MessageHold(const MessageHold&) = delete;
    MessageHold& operator=(const MessageHold&) = delete;

  private:
    std::vector<HeldMessage>*& slot_;
};
