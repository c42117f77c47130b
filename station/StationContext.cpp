#include "station/StationContext.h"

QString StationContext::semParametros() const {
    // The company's switches are read together with its label layout: without one, every
    // switch reads as off and each badge would be refused as if it were malformed.
    return QStringLiteral(
               "Atenção! Parâmetros da classificação final não localizados para a "
               "empresa %1: informe o layout de etiqueta da classificação nos "
               "parâmetros da empresa! ")
        .arg(empresa);
}
