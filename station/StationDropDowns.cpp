#include "station/StationDropDowns.h"

#include "station/CarcassInHand.h"
#include "station/ReferenceQueries.h"
#include "station/StationContext.h"
#include "station/StationQueries.h"

namespace {

const StationControl kDropDowns[] = {
    StationControl::GenderList,  StationControl::DestinationList, StationControl::TypificationList,
    StationControl::QualityList, StationControl::AgeList,         StationControl::AddressList};

// The description field that shows a drop-down's row.
StationControl textOf(StationControl list) {
    switch (list) {
        case StationControl::GenderList:
            return StationControl::GenderText;
        case StationControl::DestinationList:
            return StationControl::DestinationText;
        case StationControl::QualityList:
            return StationControl::QualityText;
        case StationControl::TypificationList:
            return StationControl::TypificationText;
        case StationControl::AgeList:
            return StationControl::AgeText;
        case StationControl::AddressList:
            return StationControl::AddressText;
        default:
            return StationControl::Other;
    }
}

}  // namespace

ReferenceList* StationChoices::listOf(StationControl control) {
    switch (control) {
        case StationControl::GenderList:
            return &especies;
        case StationControl::DestinationList:
            return &destinos;
        case StationControl::QualityList:
            return &qualidades;
        case StationControl::TypificationList:
            return &tipificacoes;
        case StationControl::AgeList:
            return &idades;
        case StationControl::AddressList:
            return &enderecos;
        case StationControl::OccurrenceList:
            return &codigosOcorrencia;
        default:
            return nullptr;
    }
}

void StationDropDowns::showRow(StationControl list) {
    ReferenceList* l = choices_.listOf(list);
    if (!l)
        return;
    lists_.showList(list, *l);
    const StationControl text = textOf(list);
    if (text != StationControl::Other)
        controls_.setText(text, l->text());
}

void StationDropDowns::rowChanged(StationControl list, int row) {
    ReferenceList* l = choices_.listOf(list);
    if (!l)
        return;
    l->setCurrent(row);
    const StationControl text = textOf(list);
    if (text != StationControl::Other)
        controls_.setText(text, l->text());
    if (list == StationControl::GenderList && !refilling_)
        reopenAges();
    if (list == StationControl::AddressList)
        addressing_.reopenTotals();
}

void StationDropDowns::hideOthers(StationControl shown) {
    for (StationControl list : kDropDowns) {
        if (list == shown)
            continue;
        if (list == StationControl::AgeList && !controls_.isVisible(StationControl::AgePanel))
            continue;
        controls_.setVisible(list, false);
    }
}

void StationDropDowns::hideAll() {
    for (StationControl list :
         {StationControl::GenderList, StationControl::DestinationList, StationControl::QualityList,
          StationControl::TypificationList, StationControl::AddressList})
        controls_.setVisible(list, false);
    if (controls_.isVisible(StationControl::AgePanel))
        controls_.setVisible(StationControl::AgeList, false);
}

void StationDropDowns::toggle(StationControl list) {
    if (controls_.isVisible(list) && !controls_.isChecked(StationControl::AutoPrintBox)) {
        if (list == StationControl::QualityList && ctx_.parametros.utilizaClassAutoCarcaca != 0)
            return;
        // The description field only shows the choice; the next thing the operator does is
        // read a badge, which only the badge field takes.
        controls_.setVisible(list, false);
        controls_.focus(StationControl::BadgeField);
        return;
    }
    show(list);
}

void StationDropDowns::show(StationControl list) {
    switch (list) {
        case StationControl::GenderList:
            if (!choices_.especies.isOpen()) {
                if (carcass_.carregado)
                    openSpeciesForRecord(ctx_.parametros.confirmarGeneroClasFinal);
                else
                    openSpecies(QVariant(), 0, QStringLiteral("M"));
            }
            break;
        case StationControl::DestinationList:
            if (!choices_.destinos.isOpen())
                station::openDestinations(choices_.destinos, ctx_.db);
            break;
        case StationControl::TypificationList:
            if (!choices_.tipificacoes.isOpen())
                station::openTypifications(choices_.tipificacoes, ctx_.db);
            break;
        case StationControl::QualityList:
            if (!choices_.qualidades.isOpen())
                station::openQualities(choices_.qualidades, ctx_.db);
            break;
        case StationControl::AgeList:
            reopenAges();
            break;
        case StationControl::AddressList:
            reloadAddresses();
            break;
        default:
            break;
    }
    if (list == StationControl::GenderList && !genderHere()) {
        controls_.setVisible(list, false);
        hideOthers(list);
        return;
    }
    controls_.setVisible(list, true);
    showRow(list);
    controls_.focus(list);
    hideOthers(list);
}

void StationDropDowns::select(station::FirstCommand command) {
    StationControl list = StationControl::Other;
    switch (command) {
        case station::FirstCommand::SelectGender:
            list = StationControl::GenderList;
            break;
        case station::FirstCommand::SelectDestination:
            list = StationControl::DestinationList;
            break;
        case station::FirstCommand::SelectTypification:
            list = StationControl::TypificationList;
            break;
        case station::FirstCommand::SelectQuality:
            list = StationControl::QualityList;
            break;
        case station::FirstCommand::SelectAge:
            list = StationControl::AgeList;
            break;
        case station::FirstCommand::SelectAddress:
            list = StationControl::AddressList;
            break;
        default:
            return;
    }
    if (controls_.isVisible(list) && !controls_.isChecked(StationControl::AutoPrintBox)) {
        if (list == StationControl::AgeList)
            reopenAges();
        else if (list == StationControl::GenderList) {
            if (!choices_.especies.isOpen() && genderHere())
                openSpeciesForRecord(ctx_.parametros.confirmarGeneroClasFinal);
        } else if (ReferenceList* l = choices_.listOf(list); l && !l->isOpen())
            show(list);
        controls_.focus(textOf(list));
    } else if (list != StationControl::GenderList || genderHere()) {
        show(list);
    }
    if (controls_.canFocus(list))
        controls_.focus(list);
}

bool StationDropDowns::selectIdentifier(const QString& identifier) {
    const StationControl focused = controls_.focused();
    ReferenceList* l =
        focused == StationControl::OccurrenceList ? nullptr : choices_.listOf(focused);
    if (!l || identifier.isEmpty())
        return false;
    if (focused == StationControl::GenderList && !genderHere())
        return false;
    const bool found = l->locatePartial(l->keyColumn(), identifier);
    showRow(focused);
    if (focused == StationControl::GenderList)
        reopenAges();
    return found;
}

bool StationDropDowns::genderHere() {
    const bool aqui = ctx_.parametros.informaGeneroPrimeiroPonto != 0 &&
                      ctx_.parametros.confirmarGeneroClasFinal != 0;
    controls_.setText(StationControl::GenderCaption,
                      aqui ? QStringLiteral("<F5> Gênero") : QStringLiteral("Gênero"));
    return aqui;
}

void StationDropDowns::openSpecies(const QVariant& lote, int confirm, const QString& sexo) {
    // A lot's carcasses come one after another, and the list is the lot's: reading it again for
    // each badge of the same lot only repeated the same rows.
    const QVariantList para{lote, confirm, confirm == 1 ? sexo : QString()};
    if (choices_.especies.isOpen() && para == speciesFor_)
        return;
    speciesFor_.clear();
    refilling_ = true;
    station::openSpecies(choices_.especies, ctx_.db, ctx_.empresa, lote, confirm, sexo);
    refilling_ = false;
    speciesFor_ = para;
}

void StationDropDowns::openSpeciesForRecord(int confirm) {
    openSpecies(carcass_.registro.value(QStringLiteral("ID_LOTE_ABATE")), confirm,
                carcass_.registro.value(QStringLiteral("SEXO")).toString());
    choices_.especies.locate(carcass_.registro.value(QStringLiteral("ID_ESPECIE")));
    showRow(StationControl::GenderList);
}

void StationDropDowns::reopenAges() {
    station::openAges(choices_.idades, ctx_.db,
                      choices_.especies.isOpen() ? choices_.especies.key() : QVariant());
    showRow(StationControl::AgeList);
}

void StationDropDowns::reloadSpecies() {
    if (genderHere())
        return;
    openSpeciesForRecord(ctx_.parametros.confirmarGeneroClasFinal);
    frame_.repaintNow();
}

void StationDropDowns::defaultsFromLastCarcass() {
    const auto d =
        station::lastClassifiedDefaults(ctx_.db, ctx_.dia(), ctx_.empresa, ctx_.porEmpresa());
    if (!d)
        return;
    openSpecies(d->lote, 0, QStringLiteral("M"));
    station::openQualities(choices_.qualidades, ctx_.db);
    station::openDestinations(choices_.destinos, ctx_.db);
    station::openAges(choices_.idades, ctx_.db, d->especie);
    station::openTypifications(choices_.tipificacoes, ctx_.db);
    choices_.especies.locate(d->especie);
    choices_.destinos.locate(d->tipificacao);
    choices_.qualidades.locate(d->qualidade);
    choices_.tipificacoes.locate(d->tipificacaoCarcaca);
    choices_.idades.locate(d->idade);
    for (StationControl list :
         {StationControl::GenderList, StationControl::DestinationList, StationControl::QualityList,
          StationControl::TypificationList, StationControl::AgeList})
        showRow(list);
    if (controls_.isVisible(StationControl::AddressText)) {
        controls_.setVisible(StationControl::AddressList, true);
        reloadAddresses();
    }
}

void StationDropDowns::reloadAddresses(const QVariant& keep) {
    addressing_.reload(keep);
    showRow(StationControl::AddressList);
    if (!controls_.text(StationControl::AddressText).isEmpty())
        addressing_.reopenTotals();
    else
        addressing_.closeTotals();
}

void StationDropDowns::chooseAddress() {
    controls_.setVisible(StationControl::AddressList, true);
    showRow(StationControl::AddressList);
    controls_.focus(StationControl::AddressList);
}

void StationDropDowns::openOccurrenceCodes() {
    station::openOccurrences(choices_.codigosOcorrencia, ctx_.db);
    choices_.codigosOcorrencia.first();
    showRow(StationControl::OccurrenceList);
}
