/*
 * Builds the Portuguese warning texts for the operator, with the port name quoted exactly as it
 * was passed in.
 */
#include "DeviceWarnings.h"

QString avisoDispositivoDesconhecido() {
    return QStringLiteral("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!");
}

QString avisoPortaIndisponivel(const QString& porta) {
    return QStringLiteral("Porta de Comunicação parametrizada ") + QLatin1Char('"') + porta +
           QLatin1Char('"') + QStringLiteral(" não existe ou está indisponível.");
}
