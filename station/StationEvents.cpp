// The station's events as the screen and the reader deliver them. Each runs as one event: a
// badge read that arrives while one runs (the reader goes on while a message waits for the
// operator) is held and handled right after it, never inside it.

#include "db/DbError.h"
#include "station/FinalClassificationStation.h"

bool FinalClassificationStation::keyPressed(const StationKey& key) {
    bool swallowed = false;
    {
        const HeldReads::Event event(leituras_);
        swallowed = commands_.key(key);
    }
    readHeld();
    return swallowed;
}

void FinalClassificationStation::badgeEnter() {
    {
        const HeldReads::Event event(leituras_);
        identification_.enter();
    }
    readHeld();
}

void FinalClassificationStation::buttonPressed(StationButton button) {
    {
        const HeldReads::Event event(leituras_);
        pressButton(button);
    }
    readHeld();
}

void FinalClassificationStation::timerFired(StationTimer timer) {
    {
        const HeldReads::Event event(leituras_);
        refresh_.tick(timer);
        if (timer == StationTimer::ListRefresh)
            traceability_.showPending();
    }
    readHeld();
}

void FinalClassificationStation::serialPacket(const QString& packet) {
    if (leituras_.busy()) {
        leituras_.hold(packet);
        return;
    }
    {
        const HeldReads::Event event(leituras_);
        readPacket(packet);
    }
    readHeld();
}

void FinalClassificationStation::readHeld() {
    while (const std::optional<QString> packet = leituras_.next()) {
        const HeldReads::Event event(leituras_);
        // A held read has no caller left to hand an error to.
        try {
            readPacket(*packet);
        } catch (const db::DbError& e) {
            connection_.suspect();
            messages_.error(e.message());
        } catch (const AppError& e) {
            messages_.error(e.message());
        }
    }
}
