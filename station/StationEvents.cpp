// The station's events as the screen and the reader deliver them. Each runs as one event: a
// badge read that arrives while one runs (the reader goes on while a message waits for the
// operator) is held and handled right after it, never inside it.

#include "db/DbError.h"
#include "station/FinalClassificationStation.h"

bool FinalClassificationStation::keyPressed(const StationKey& key) {
    bool swallowed = false;
    {
        const HeldReads::Event event(leituras_);
        swallowed = teclaPressionada(key);
    }
    lerRetidas();
    return swallowed;
}

void FinalClassificationStation::badgeEnter() {
    {
        const HeldReads::Event event(leituras_);
        enterNoCracha();
    }
    lerRetidas();
}

void FinalClassificationStation::buttonPressed(StationButton button) {
    {
        const HeldReads::Event event(leituras_);
        botaoPressionado(button);
    }
    lerRetidas();
}

void FinalClassificationStation::timerFired(StationTimer timer) {
    {
        const HeldReads::Event event(leituras_);
        temporizador(timer);
    }
    lerRetidas();
}

void FinalClassificationStation::serialPacket(const QString& packet) {
    if (leituras_.busy()) {
        leituras_.hold(packet);
        return;
    }
    {
        const HeldReads::Event event(leituras_);
        lerPacote(packet);
    }
    lerRetidas();
}

void FinalClassificationStation::lerRetidas() {
    while (const std::optional<QString> packet = leituras_.next()) {
        const HeldReads::Event event(leituras_);
        // A held read has no caller left to hand an error to.
        try {
            lerPacote(*packet);
        } catch (const db::DbError& e) {
            suspeitarDaConexao();
            view_.showError(e.message());
        } catch (const AppError& e) {
            view_.showError(e.message());
        }
    }
}
