#pragma once
// Where the device routines send the warnings the operator must see. The window library shows
// them in a warning box; tests record them.

#include <QString>

inline constexpr const char* kCaptionAdvertencia = ".:: Advertência ::.";

class DeviceWarnings {
  public:
    virtual ~DeviceWarnings() = default;
    virtual void warn(const QString& text) = 0;
};

// The port object handed over is not a reader port.
QString avisoDispositivoDesconhecido();
// The reader's port is missing or held by another program.
QString avisoPortaIndisponivel(const QString& porta);
