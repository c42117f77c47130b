#include "HostStatusAnswer.h"

namespace printersim {

namespace {

const char* flag(const Faults& faults, Fault f) {
    return faults.count(f) != 0 ? "1" : "0";
}

QByteArray framed(const QByteArray& fields) {
    return '\x02' + fields + "\x03\r\n";
}

}  // namespace

QByteArray hostStatusAnswer(const Faults& faults) {
    // aaa,b,c,dddd,eee,f,g,h,iii,j,k,l: interface settings, paper out, pause, label length in
    // dots, formats waiting, buffer full, diagnostic mode, partial format, unused, corrupt
    // RAM, under and over temperature.
    const QByteArray first = QByteArray("030,") + flag(faults, Fault::PaperOut) + ',' +
                             flag(faults, Fault::Paused) + ",1245,000,0,0,0,000,0,0,0";
    // mmm,n,o,p,q,r,s,t,uuuuuuuu,v,www: function settings, unused, head up, ribbon out,
    // thermal transfer, print mode, width mode, label waiting, labels left in the batch,
    // format while printing, graphics stored.
    const QByteArray second = QByteArray("000,0,") + flag(faults, Fault::HeadOpen) + ',' +
                              flag(faults, Fault::RibbonOut) + ",1,2,6,0,00000000,1,000";
    return framed(first) + framed(second) + framed("1234,0");
}

QString faultName(Fault fault) {
    switch (fault) {
        case Fault::PaperOut:
            return QStringLiteral("paper-out");
        case Fault::RibbonOut:
            return QStringLiteral("ribbon-out");
        case Fault::HeadOpen:
            return QStringLiteral("head-open");
        case Fault::Paused:
            return QStringLiteral("paused");
    }
    return {};
}

std::optional<Fault> faultNamed(const QString& name) {
    for (Fault f : {Fault::PaperOut, Fault::RibbonOut, Fault::HeadOpen, Fault::Paused})
        if (faultName(f) == name)
            return f;
    return std::nullopt;
}

}  // namespace printersim
