#pragma once
// What the second-copy dialog needs of the station that opened it: who it is (the label date
// check and the half apply only at the classification station), the station's slaughter date
// and the print itself.

#include <QDate>
#include <QString>

#include "session/Band.h"

inline constexpr const char* kCallerClassificacaoFinal = "F_ClassificacaoFinal";
inline constexpr const char* kCallerClassificacaoFinalPesagem = "F_ClassificacaoFinalPesagem";

class SecondCopyCaller {
  public:
    virtual ~SecondCopyCaller() = default;
    virtual QString callerName() const = 0;
    virtual QDate slaughterDate() const = 0;
    virtual void SegundaVia(const QString& cracha, const QString& porta, station::Band banda) = 0;
};
