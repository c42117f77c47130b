#pragma once
// The half of a carcass a label, a classification or an occurrence is for: half "A", half "B"
// or the whole carcass "AB", as the database stores it. The text is read and written here
// only; everything else asks the named questions. Header only: the label engine, below the
// station, prints for a band too.

#include <QString>
#include <optional>

namespace station {

class Band final {
  public:
    enum Half { A, B, Both };

    constexpr Band(Half half = Both) : half_(half) {}

    // "A", "B" or "AB" as the database writes them, blanks around ignored (a fixed-width
    // column gives "A" back padded); anything else (empty, lower case, another letter) is no
    // band.
    static std::optional<Band> parse(const QString& text);
    // The rule every badge and parameter follows: a text naming no single half means both.
    static Band orBoth(const QString& text);

    QString text() const;
    Half half() const { return half_; }

    bool isA() const { return half_ == A; }
    bool isB() const { return half_ == B; }
    bool isBoth() const { return half_ == Both; }
    // The half A side: half A alone or the whole carcass.
    bool coversA() const { return half_ != B; }
    // The half B side: half B alone or the whole carcass.
    bool coversB() const { return half_ != A; }

    friend bool operator==(Band a, Band b) { return a.half_ == b.half_; }

  private:
    Half half_;
};

inline std::optional<Band> Band::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("A"))
        return Band(A);
    if (trimmed == QLatin1String("B"))
        return Band(B);
    if (trimmed == QLatin1String("AB"))
        return Band(Both);
    return std::nullopt;
}

inline Band Band::orBoth(const QString& text) {
    return parse(text).value_or(Band(Both));
}

inline QString Band::text() const {
    switch (half_) {
        case A:
            return QStringLiteral("A");
        case B:
            return QStringLiteral("B");
        case Both:
            break;
    }
    return QStringLiteral("AB");
}

}  // namespace station
