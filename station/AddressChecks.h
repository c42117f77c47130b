#pragma once
// The checks an address must pass before a carcass is stored in it: not blocked, a free
// position of the right kind, and no other product where products may not mix. Each tells the
// operator why it refuses; the save then stops.

#include <QString>
#include <QVariant>
#include <optional>

#include "station/AddressQueries.h"

struct StationContext;
class StationMessages;

namespace station {

// A refusal as the operator reads it: in the message form's panel (word-wrapped, size 12) or as
// its main text.
struct AddressRefusal {
    QString text;
    bool panel = true;

    bool operator==(const AddressRefusal&) const = default;
};

// Why an address with those positions cannot take one more piece; none when it can.
std::optional<AddressRefusal> positionsRefusal(const std::optional<AddressPositions>& address);
// Why a piece of the species cannot go where `stored` is; none when it can.
std::optional<AddressRefusal> productRefusal(const std::optional<SpeciesProduct>& species,
                                             const std::optional<StoredProduct>& stored);

}  // namespace station

class AddressChecks final {
  public:
    AddressChecks(const StationContext& context, StationMessages& messages)
        : ctx_(context), messages_(messages) {}

    // F_ValidaEnderecamentoBloqueado.
    bool notBlocked(const QVariant& endereco);
    // ValidaPosicoesEndereco.
    bool hasPosition(const QVariant& endereco);
    // F_ValidaEndereco.
    bool productFits(const QVariant& endereco, const QVariant& especie);

  private:
    bool pass(const std::optional<station::AddressRefusal>& refusal);

    const StationContext& ctx_;
    StationMessages& messages_;
};
