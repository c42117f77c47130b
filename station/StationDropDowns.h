#pragma once
// The classification drop-downs (gender, destination, typification, quality, age, address) and
// the occurrence codes: their lists, what each shows, opening, toggling and choosing a row.

#include <QString>
#include <QVariant>

#include "station/CommandCode.h"
#include "station/ReferenceList.h"
#include "station/StationView.h"
#include "station/StorageAddressing.h"

struct CarcassInHand;
struct StationContext;

// The reference lists behind the drop-downs.
struct StationChoices {
    ReferenceList especies{QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("DESCRICAO")};
    ReferenceList destinos{QStringLiteral("ID_TIPIFICACAO_GADO"), QStringLiteral("DESCRICAO")};
    ReferenceList qualidades{QStringLiteral("ID_QUALIDADE_CARCACA"), QStringLiteral("DESCRICAO")};
    ReferenceList tipificacoes{QStringLiteral("ID_TIPIFICACAO_CARCACA"),
                               QStringLiteral("DESCRICAO")};
    ReferenceList idades{QStringLiteral("ID_IDADE"), QStringLiteral("DESCRICAO")};
    ReferenceList codigosOcorrencia{QStringLiteral("ID_OCORRENCIA_QUALIDADE"),
                                    QStringLiteral("CODIGO")};
    ReferenceList enderecos{QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
                            QStringLiteral("DESCRICAO")};

    // The list a drop-down shows; none for other controls.
    ReferenceList* listOf(StationControl control);
};

class StationDropDowns final {
  public:
    StationDropDowns(StationContext& context, const CarcassInHand& carcass,
                     StationControls& controls, StationListView& lists, StationFrame& frame)
        : ctx_(context),
          carcass_(carcass),
          controls_(controls),
          lists_(lists),
          frame_(frame),
          addressing_(context, choices_.enderecos, lists) {}

    StationChoices& choices() { return choices_; }
    const StationChoices& choices() const { return choices_; }

    // The drop-down shows its list on the current row, and its description field the row.
    void showRow(StationControl list);
    // The operator moved along a drop-down.
    void rowChanged(StationControl list, int row);
    // F5..F11: shows the drop-down, or hides it again.
    void toggle(StationControl list);
    // A reader's selection command for one drop-down.
    void select(station::FirstCommand command);
    // True when the identifier chose a row of the focused drop-down.
    bool selectIdentifier(const QString& identifier);
    // Hides the drop-downs after a save.
    void hideAll();

    // The gender is confirmed at this station (GeneroNaEstacao); its caption says so.
    bool genderHere();
    // The species of the lot in hand, on the record's (RecarregaEspecies).
    void reloadSpecies();
    void openSpeciesForRecord(int confirm);
    // The ages of the chosen gender.
    void reopenAges();
    // The start of the day: every list on the classification of the last carcass.
    void defaultsFromLastCarcass();
    // The address list read again (first row, then `keep` when still listed), shown, and the
    // chamber totals of its row when the address field shows one.
    void reloadAddresses(const QVariant& keep = QVariant());
    // The address drop-down shown and focused on its current row, to choose another address.
    void chooseAddress();
    StorageAddressing& addressing() { return addressing_; }
    // The start-up opens the occurrence codes on the first.
    void openOccurrenceCodes();

  private:
    void openSpecies(const QVariant& lote, int confirm, const QString& sexo);
    void show(StationControl list);
    void hideOthers(StationControl shown);

    StationContext& ctx_;
    const CarcassInHand& carcass_;
    StationControls& controls_;
    StationListView& lists_;
    StationFrame& frame_;
    StationChoices choices_;
    StorageAddressing addressing_;
    // Set while the species list is being refilled: its row changes are not the operator's.
    bool refilling_ = false;
    // What the species list was last opened for (lot, confirm flag, sex when it filters).
    QVariantList speciesFor_;
};
