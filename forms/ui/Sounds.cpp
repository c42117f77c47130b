/*
 * Plays a local sound file through one shared effect, falling back to a replaceable beep when the
 * path is empty or missing.
 */
#include "Sounds.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include "session/InstallationSettings.h"

namespace {

// Built on first call, so it is ready even during static initialisation.
std::function<void()>& beeper() {
    static std::function<void()> b;
    return b;
}

void beep() {
    if (beeper())
        beeper()();
    else
        QApplication::beep();
}

}  // namespace

void setBeeper(std::function<void()> b) {
    beeper() = std::move(b);
}

void playSoundFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        beep();
        return;
    }
    // One player for the process: a sound must outlive the call that started it.
    static QSoundEffect* effect = new QSoundEffect(qApp);
    // The shared effect holds one source, so each call replaces the previous path.
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
}

void playErrorSound() {
    playSoundFile(installationSoundFile(QStringLiteral("Erro")));
}
