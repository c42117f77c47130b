#pragma once
// The reader port's last settings in a small INI file ("PORT.INI" in the settings folder), so
// a workstation without a device row opens the reader where the operator last set it up:
//
//   [PortaLeitor]
//   Porta=COM4
//   Velocidade=19200
//   BitsDados=8
//   BitsParada=1            ; 1, 1.5 or 2
//   Paridade=Nenhuma        ; Nenhuma, Par, Impar, Marca or Espaco
//   ControleFluxo=Nenhum    ; Nenhum, Hardware or Software

#include <QString>

#include "PortSettings.h"

inline constexpr const char* kArquivoConfiguracaoPorta = "PORT.INI";

// Writes every setting; false when the file could not be written.
bool savePortSettings(const PortSettings& settings, const QString& file);
// The file's settings over base: a missing file, key or unreadable value keeps base's value.
PortSettings loadPortSettings(const QString& file, const PortSettings& base);
