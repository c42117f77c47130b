#include "station/BadgeEntry.h"

#include "station/BadgeText.h"
#include "station/StationContext.h"
#include "station/StationQueries.h"
#include "station/StationView.h"

bool BadgeEntry::manual() const {
    return screen_.controls.isChecked(StationControl::ManualBox);
}

void BadgeEntry::prepare() {
    StationControls& controls = screen_.controls;
    controls.setEnabled(StationControl::ManualBox, true);
    controls.setEnabled(StationControl::ConfigureButton, false);
    BadgeFieldStyle style;
    if (ctx_.periferico.TerminalSemPortaSerial == 1 && !manual()) {
        style.fontSize = 20;
        style.redText = true;
        style.height = 62;
        screen_.frame.styleBadgeField(style);
        controls.setText(
            StationControl::BadgeField,
            QStringLiteral("Terminal sem porta Serial. Permitido apenas Leitura Manual."));
        return;
    }
    if (manual()) {
        style.white = true;
        screen_.frame.styleBadgeField(style);
        controls.setText(StationControl::BadgeField, QString());
        return;
    }
    if (ctx_.periferico.TipoLeitor != QLatin1String("S")) {
        screen_.frame.styleBadgeField(style);
        controls.setText(StationControl::BadgeField, QString());
        controls.focus(StationControl::BadgeField);
        return;
    }
    style.readOnly = true;
    controls.setText(StationControl::BadgeField, QString());
    screen_.frame.styleBadgeField(style);
    controls.focus(StationControl::BadgeField);
    controls.setEnabled(StationControl::ConfigureButton, true);
}

void BadgeEntry::manualSwitched() {
    StationControls& controls = screen_.controls;
    if (manual() && ctx_.solicitaSenhaClassFinal == 1) {
        const std::optional<QString> usuario = screen_.prompts.askLogin();
        if (!usuario || !station::mayTypeBadges(ctx_.db, *usuario)) {
            if (usuario) {
                screen_.timers.startTimer(StationTimer::AutoClose);
                screen_.prompts.showMessage(
                    QStringLiteral("\rUsuário sem permissão para digitação manual de Crachá! "
                                   "\rVerifique as permissões no cadastro de funcionário!"),
                    18);
            }
            controls.setChecked(StationControl::ManualBox, false);
            manualSwitched();
            return;
        }
    }
    prepare();
    controls.focus(StationControl::BadgeField);
}

std::optional<QChar> BadgeEntry::character(QChar c, bool capturingCommand) {
    const std::optional<QChar> shown = station::acceptedBadgeCharacter(c, capturingCommand);
    // A keyboard reader finishes a badge well within the guard's time; a person does not.
    if (!manual() && !screen_.timers.isTimerActive(StationTimer::BadgeGuard))
        screen_.timers.startTimer(StationTimer::BadgeGuard);
    return shown;
}

bool BadgeEntry::paste() {
    if (ctx_.periferico.TipoLeitor != QLatin1String("L") || manual())
        return false;
    screen_.frame.clearClipboardText();
    return true;
}
