#pragma once
// The station's sounds: a WAV file from the installation settings, or the system beep when
// the file is not there. Sound problems never reach the operator.

#include <QString>
#include <functional>

// Plays the file, or beeps when it does not exist.
void playSoundFile(const QString& path);
// The error sound of the message windows ([Sons] Erro).
void playErrorSound();
// Replaces the system beep (tests count beeps with it); an empty function restores it.
void setBeeper(std::function<void()> beeper);
