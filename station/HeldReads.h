#pragma once
// Badge reads that arrive while the station is busy with an earlier event (a message waiting
// for the operator, a save printing its labels): they wait here and are handled, in order, as
// soon as that event has finished, so no read is lost and none starts a second save inside a
// running one.

#include <QString>
#include <QStringList>
#include <optional>

class HeldReads final {
  public:
    // One event of the station; while any is running the station is busy.
    class Event final {
      public:
        explicit Event(HeldReads& reads) : reads_(reads) { ++reads_.depth_; }
        ~Event() { --reads_.depth_; }
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;

      private:
        HeldReads& reads_;
    };

    bool busy() const { return depth_ > 0; }
    void hold(const QString& packet) { held_ << packet; }
    // The oldest read still waiting, once no event is running.
    std::optional<QString> next() {
        if (busy() || held_.isEmpty())
            return std::nullopt;
        return held_.takeFirst();
    }
    int waiting() const { return static_cast<int>(held_.size()); }

  private:
    int depth_ = 0;
    QStringList held_;
};
