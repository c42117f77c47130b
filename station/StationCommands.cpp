// The station's keyboard and reader commands: function keys, command codes, the drop-down
// toggles and selections, the band and the quality occurrences, and the date change.

#include <QtCore/qnamespace.h>

#include "devices/ReaderPort.h"
#include "devices/RotinasPorta.h"
#include "session/SharedRoutines.h"
#include "station/FinalClassificationStation.h"
#include "station/StationQueries.h"

namespace {

const StationControl kDropDowns[] = {
    StationControl::GenderList,  StationControl::DestinationList, StationControl::TypificationList,
    StationControl::QualityList, StationControl::AgeList,         StationControl::AddressList};

}  // namespace

ReferenceList* FinalClassificationStation::listOf(StationControl control) {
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

StationControl FinalClassificationStation::textOf(StationControl list) const {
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

void FinalClassificationStation::showListRow(StationControl list) {
    ReferenceList* l = listOf(list);
    if (!l)
        return;
    view_.showList(list, *l);
    const StationControl text = textOf(list);
    if (text != StationControl::Other)
        view_.setText(text, l->text());
}

void FinalClassificationStation::listRowChanged(StationControl list, int row) {
    ReferenceList* l = listOf(list);
    if (!l)
        return;
    l->setCurrent(row);
    const StationControl text = textOf(list);
    if (text != StationControl::Other)
        view_.setText(text, l->text());
    if (list == StationControl::GenderList && !vAtualizarScroll)
        reopenAges();
}

void FinalClassificationStation::toggleCheck(StationControl box) {
    view_.setChecked(box, !view_.isChecked(box));
    manualModeSwitch(box);
}

bool FinalClassificationStation::teclaPressionada(const StationKey& k) {
    if (k.key == Qt::Key_F4) {
        toggleCheck(StationControl::AutoPrintBox);
        return true;
    }
    if (k.key == Qt::Key_D && k.ctrl && k.shift) {
        alterarDataAbate();
        return true;
    }
    switch (k.key) {
        case Qt::Key_F2:
            toggleCheck(StationControl::ManualBox);
            return true;
        case Qt::Key_F9:
            buttonPressed(StationButton::Save);
            return true;
        case Qt::Key_F3:
            if (view_.canFocus(StationControl::BadgeField))
                view_.focus(StationControl::BadgeField);
            return true;
        case Qt::Key_F5:
            toggleDropDown(StationControl::GenderList);
            return true;
        case Qt::Key_F6:
            toggleDropDown(StationControl::DestinationList);
            return true;
        case Qt::Key_F7:
            toggleDropDown(StationControl::TypificationList);
            return true;
        case Qt::Key_F8:
            if (parametros.utilizaClassAutoCarcaca != 2)
                toggleDropDown(StationControl::QualityList);
            return true;
        case Qt::Key_F11:
            if (parametros.utilizaEndClassFinal == 1)
                toggleDropDown(StationControl::AddressList);
            return true;
        case Qt::Key_F12:
            if (view_.isVisible(StationControl::OccurrencePanel)) {
                view_.focus(StationControl::BandBox);
                if (k.alt)
                    view_.focus(StationControl::OccurrenceList);
            }
            return true;
        case Qt::Key_F10:
            // F10 is swallowed only when the age panel is there to take it.
            if (!view_.isVisible(StationControl::AgePanel))
                return false;
            toggleDropDown(StationControl::AgeList);
            return true;
        default:
            break;
    }
    const bool enter = k.key == Qt::Key_Return || k.key == Qt::Key_Enter;
    switch (capture_.key(k.text, enter)) {
        case station::CommandCapture::Result::Swallowed:
            return true;
        case station::CommandCapture::Result::Execute:
            ExecutaComando(capture_.takeCode());
            return true;
        case station::CommandCapture::Result::PassOn:
            break;
    }
    // A digit typed anywhere is the start of a badge.
    if (k.text.size() == 1 && k.text.at(0).isDigit() &&
        view_.focused() != StationControl::BadgeField)
        view_.focus(StationControl::BadgeField);
    return false;
}

void FinalClassificationStation::hideOtherDropDowns(StationControl shown) {
    for (StationControl list : kDropDowns) {
        if (list == shown)
            continue;
        if (list == StationControl::AgeList && !view_.isVisible(StationControl::AgePanel))
            continue;
        view_.setVisible(list, false);
    }
}

void FinalClassificationStation::toggleDropDown(StationControl list) {
    if (view_.isVisible(list) && !view_.isChecked(StationControl::AutoPrintBox)) {
        if (list == StationControl::QualityList && parametros.utilizaClassAutoCarcaca != 0)
            return;
        // The description field only shows the choice; the next thing the operator does is
        // read a badge, which only the badge field takes.
        view_.setVisible(list, false);
        view_.focus(StationControl::BadgeField);
        return;
    }
    showDropDown(list);
}

void FinalClassificationStation::showDropDown(StationControl list) {
    switch (list) {
        case StationControl::GenderList:
            if (!especies.isOpen()) {
                if (registroCarregado_)
                    openSpeciesForRecord(parametros.confirmarGeneroClasFinal);
                else
                    openSpecies(QVariant(), 0, QStringLiteral("M"));
            }
            break;
        case StationControl::DestinationList:
            if (!destinos.isOpen())
                station::openDestinations(destinos, db_);
            break;
        case StationControl::TypificationList:
            if (!tipificacoes.isOpen())
                station::openTypifications(tipificacoes, db_);
            break;
        case StationControl::QualityList:
            if (!qualidades.isOpen())
                station::openQualities(qualidades, db_);
            break;
        case StationControl::AgeList:
            reopenAges();
            break;
        default:
            // The address list is reopened here once the station addresses chambers.
            break;
    }
    if (list == StationControl::GenderList && !GeneroNaEstacao()) {
        view_.setVisible(list, false);
        hideOtherDropDowns(list);
        return;
    }
    view_.setVisible(list, true);
    showListRow(list);
    view_.focus(list);
    hideOtherDropDowns(list);
}

void FinalClassificationStation::selectionCommand(station::FirstCommand command) {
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
    if (view_.isVisible(list) && !view_.isChecked(StationControl::AutoPrintBox)) {
        if (list == StationControl::AgeList)
            reopenAges();
        else if (list == StationControl::GenderList) {
            if (!especies.isOpen() && GeneroNaEstacao())
                openSpeciesForRecord(parametros.confirmarGeneroClasFinal);
        } else if (ReferenceList* l = listOf(list); l && !l->isOpen())
            showDropDown(list);
        view_.focus(textOf(list));
    } else if (list != StationControl::GenderList || GeneroNaEstacao()) {
        showDropDown(list);
    }
    if (view_.canFocus(list))
        view_.focus(list);
}

void FinalClassificationStation::ExecutaComando(const QString& codigo) {
    QString code = codigo;
    const station::FirstCommand first = station::firstGroupCommand(code);
    switch (first) {
        case station::FirstCommand::None:
            break;
        case station::FirstCommand::Configure:
            buttonPressed(StationButton::Configure);
            break;
        case station::FirstCommand::LastLabel:
            buttonPressed(StationButton::LastLabel);
            break;
        case station::FirstCommand::BlankLabel:
            buttonPressed(StationButton::BlankLabel);
            break;
        case station::FirstCommand::SecondCopy:
            buttonPressed(StationButton::SecondCopy);
            break;
        case station::FirstCommand::ToggleManual:
            if (view_.isEnabled(StationControl::ManualBox))
                toggleCheck(StationControl::ManualBox);
            break;
        case station::FirstCommand::ToggleAutoPrint:
            if (view_.isEnabled(StationControl::AutoPrintBox))
                toggleCheck(StationControl::AutoPrintBox);
            break;
        case station::FirstCommand::Save:
            if (view_.isEnabled(StationControl::SaveButton))
                save();
            break;
        case station::FirstCommand::SelectGender:
            if (view_.canFocus(StationControl::GenderList)) {
                if (GeneroNaEstacao() && !(view_.isVisible(StationControl::GenderList) &&
                                           !view_.isChecked(StationControl::AutoPrintBox)))
                    code = station::codeAfterSelection(code, first);
                selectionCommand(first);
            }
            break;
        case station::FirstCommand::SelectAge:
            if (view_.isVisible(StationControl::AgePanel)) {
                code = station::codeAfterSelection(code, first);
                selectionCommand(first);
            }
            break;
        case station::FirstCommand::SelectAddress:
            if (parametros.utilizaEndClassFinal == 1) {
                code = station::codeAfterSelection(code, first);
                selectionCommand(first);
            }
            break;
        default:  // destination, typification, quality
            code = station::codeAfterSelection(code, first);
            selectionCommand(first);
            break;
    }

    const station::SecondGroup second = station::secondGroupCommand(code);
    const bool painel = view_.isVisible(StationControl::OccurrencePanel);
    switch (second.command) {
        case station::SecondCommand::DeleteModeOn:
            if (painel && !ModoExclusaoOcorrenciaAtivo)
                setDeleteMode(true);
            break;
        case station::SecondCommand::DeleteModeOff:
            if (painel && ModoExclusaoOcorrenciaAtivo)
                setDeleteMode(false);
            break;
        case station::SecondCommand::ChooseBand:
            chooseBand(second.argument);
            break;
        case station::SecondCommand::OccurrenceByCode:
            occurrenceByCode(second.argument);
            break;
        case station::SecondCommand::FocusBadge:
            view_.focus(StationControl::BadgeField);
            return;
        case station::SecondCommand::Identifier:
            // A code that chose a row in one scan is done with the drop-down: the next scan is
            // the carcass's badge.
            if (selectIdentifier(second.argument))
                view_.focus(StationControl::BadgeField);
            break;
    }
}

bool FinalClassificationStation::selectIdentifier(const QString& identifier) {
    const StationControl focused = view_.focused();
    ReferenceList* l = focused == StationControl::OccurrenceList ? nullptr : listOf(focused);
    if (!l || identifier.isEmpty())
        return false;
    if (focused == StationControl::GenderList && !GeneroNaEstacao())
        return false;
    const bool found = l->locatePartial(l->keyColumn(), identifier);
    showListRow(focused);
    if (focused == StationControl::GenderList)
        reopenAges();
    return found;
}

void FinalClassificationStation::chooseBand(const QString& item) {
    view_.focus(StationControl::BandBox);
    const QString b = item.trimmed();
    const bool known =
        b == QLatin1String("A") || b == QLatin1String("B") || b == QLatin1String("AB");
    view_.setText(StationControl::BandBox, known ? b : QStringLiteral("A"));
    banda = view_.text(StationControl::BandBox);
}

void FinalClassificationStation::bandBoxClosed(const QString& text) {
    if (text.trimmed() != banda)
        banda = text.trimmed();
}

void FinalClassificationStation::occurrenceByCode(const QString& code) {
    if (!view_.canFocus(StationControl::OccurrenceList))
        return;
    view_.focus(StationControl::OccurrenceList);
    const QString codigo = QString(code).remove(QStringLiteral("\r\n")).trimmed();
    if (codigosOcorrencia.locateText(QStringLiteral("CODIGO"), codigo)) {
        showListRow(StationControl::OccurrenceList);
        plusPressed();
    } else {
        mensagemTemporaria(
            QStringLiteral("Atenção! Código Ocorrência não localizado. Por vafor verifique."), 10);
        view_.focus(StationControl::BadgeField);
    }
}

void FinalClassificationStation::setDeleteMode(bool on) {
    ModoExclusaoOcorrenciaAtivo = on;
    view_.setDeleteModeLook(on);
}

void FinalClassificationStation::plusPressed() {
    ocorrencias_.open();
    if (codigosOcorrencia.current() >= 0) {
        const double id = codigosOcorrencia.key().toDouble();
        const QString codigo = codigosOcorrencia.text();
        if (ModoExclusaoOcorrenciaAtivo) {
            if (const auto recusa = ocorrencias_.remove(banda, id, codigo))
                MostraMensagem(*recusa, 10);
            setDeleteMode(false);
        } else if (const auto recusa = ocorrencias_.add(banda, id, codigo)) {
            MostraMensagem(*recusa, 10);
        }
        view_.showOccurrences(ocorrencias_);
    }
    view_.focus(StationControl::BadgeField);
}

void FinalClassificationStation::minusPressed() {
    const int row = view_.occurrenceRow();
    if (row < 0 || row >= ocorrencias_.size())
        return;
    ocorrencias_.removeAt(row);
    view_.showOccurrences(ocorrencias_);
}

void FinalClassificationStation::ConfiguraPaineis() {
    const bool recentes = parametros.modoClassificacaoFinal == 0;
    const bool ocorrencias = parametros.utilizaApontamentoOcorrencia == 1;
    view_.setVisible(StationControl::RecentPanel, recentes);
    view_.setVisible(StationControl::OccurrencePanel, ocorrencias);
    view_.setVisible(StationControl::RightSide, recentes || ocorrencias);
    view_.setVisible(StationControl::ReversalButton, recentes);
    geometry_.narrowerBy = recentes || ocorrencias ? 0 : view_.rightSideWidth();
    geometry_.recentPanelHeight = recentes && ocorrencias ? view_.rightSideHeight() / 2 : 0;
    view_.applyGeometry(geometry_);
    if (ocorrencias) {
        setDeleteMode(false);
        banda = view_.text(StationControl::BandBox);
        station::openOccurrences(codigosOcorrencia, db_);
        codigosOcorrencia.first();
        showListRow(StationControl::OccurrenceList);
    }
}

void FinalClassificationStation::alterarDataAbate() {
    const std::optional<QString> resposta =
        view_.askText(QStringLiteral("Alteração Data Abate"), QStringLiteral("Data Abate:"));
    if (!resposta || resposta->trimmed().isEmpty())
        return;
    const QDate data = QDate::fromString(resposta->trimmed(), QStringLiteral("dd/MM/yyyy"));
    dataAbate = data.isValid() ? QDateTime(data, QTime(0, 0)) : DataHoraServidor(db_);
    view_.setText(StationControl::SlaughterDate, dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
}

void FinalClassificationStation::botaoPressionado(StationButton button) {
    switch (button) {
        case StationButton::Save:
            if (view_.isEnabled(StationControl::SaveButton))
                save();
            break;
        case StationButton::Configure:
            if (!leitor_ || !view_.isEnabled(StationControl::ConfigureButton))
                break;
            {
                PortSettings settings = leitor_->settings();
                if (view_.editPortSettings(settings)) {
                    FechaPorta(leitor_.get());
                    leitor_->setSettings(settings);
                    if (!leitor_->open())
                        view_.deviceWarnings().warn(leitor_->errorString());
                }
            }
            break;
        case StationButton::LastLabel:
            if (etiquetas_)
                etiquetas_->ultimaEtiqueta(vCracha, vBanda);
            break;
        case StationButton::BlankLabel:
            if (etiquetas_)
                etiquetas_->etiquetaBranco();
            break;
        case StationButton::SecondCopy:
            if (etiquetas_)
                etiquetas_->abrirSegundaVia();
            break;
    }
}

void FinalClassificationStation::printerSelected(int selector, const QString& porta) {
    if (etiquetas_)
        etiquetas_->portaAlterada(selector, porta);
    mostrarImpressoras();
}
