#include "NetworkJobs.h"

#include <algorithm>

namespace labels {

void NetworkJobs::begin(std::chrono::milliseconds bound, Stalled stalled) {
    active_ = true;
    leftMs_ = bound.count();
    policy_ = stalled;
}

void NetworkJobs::end() {
    active_ = false;
    policy_ = Stalled::TriedAgain;
}

int NetworkJobs::bounded(int ms) const {
    if (!active_)
        return ms;
    return static_cast<int>(std::clamp<qint64>(leftMs_, 1, std::max(ms, 1)));
}

void NetworkJobs::spent(qint64 ms) {
    if (active_)
        leftMs_ -= ms;
}

bool NetworkJobs::toldAtOnce(const QString& address) const {
    return active_ && policy_ == Stalled::ToldAtOnce && stalled_.contains(address);
}

}  // namespace labels
