/*
 * Holds either every printer or an index into the port list, with the index at -1 whenever every
 * printer is chosen.
 */
#include "PortChoice.h"

void PortChoice::setPorts(const QStringList& ports) {
    ports_ = ports;
    chooseAll();
}

void PortChoice::chooseAll() {
    all_ = true;
    index_ = -1;
}

void PortChoice::chooseOne() {
    all_ = false;
    index_ = ports_.isEmpty() ? -1 : 0;
}

void PortChoice::select(int index) {
    if (all_)
        return;
    // An index outside the list becomes -1, so port() cannot read past the end.
    index_ = index >= 0 && index < ports_.size() ? index : -1;
}

QString PortChoice::port() const {
    return all_ || index_ < 0 ? QString() : ports_.at(index_);
}
