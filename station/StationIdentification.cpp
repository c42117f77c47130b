// The station's badge identification: reader packets, typed badges, the badge field's guards
// and the manual-mode switch.

#include "db/AppError.h"
#include "session/SharedRoutines.h"
#include "station/AuditLog.h"
#include "station/BadgeText.h"
#include "station/FinalClassificationStation.h"
#include "station/StationQueries.h"

namespace {

const QString kNaoEncontrado = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");

}  // namespace

bool FinalClassificationStation::manual() const {
    return view_.isChecked(StationControl::ManualBox);
}

void FinalClassificationStation::AjustaCampoCracha() {
    view_.setEnabled(StationControl::ManualBox, true);
    view_.setEnabled(StationControl::ConfigureButton, false);
    BadgeFieldStyle style;
    if (parametroPeriferico.TerminalSemPortaSerial == 1 && !manual()) {
        style.fontSize = 20;
        style.redText = true;
        style.height = 62;
        view_.styleBadgeField(style);
        view_.setText(
            StationControl::BadgeField,
            QStringLiteral("Terminal sem porta Serial. Permitido apenas Leitura Manual."));
        return;
    }
    if (manual()) {
        style.white = true;
        view_.styleBadgeField(style);
        view_.setText(StationControl::BadgeField, QString());
        return;
    }
    if (parametroPeriferico.TipoLeitor != QLatin1String("S")) {
        view_.styleBadgeField(style);
        view_.setText(StationControl::BadgeField, QString());
        view_.focus(StationControl::BadgeField);
        return;
    }
    style.readOnly = true;
    view_.setText(StationControl::BadgeField, QString());
    view_.styleBadgeField(style);
    view_.focus(StationControl::BadgeField);
    view_.setEnabled(StationControl::ConfigureButton, true);
}

bool FinalClassificationStation::GeneroNaEstacao() {
    const bool aqui =
        parametros.informaGeneroPrimeiroPonto != 0 && parametros.confirmarGeneroClasFinal != 0;
    view_.setText(StationControl::GenderCaption,
                  aqui ? QStringLiteral("<F5> Gênero") : QStringLiteral("Gênero"));
    return aqui;
}

void FinalClassificationStation::openSpecies(const QVariant& lote, int confirm,
                                             const QString& sexo) {
    vAtualizarScroll = true;
    station::openSpecies(especies, db_, v_DEFAULT_COMPANY, lote, confirm, sexo);
    vAtualizarScroll = false;
}

void FinalClassificationStation::openSpeciesForRecord(int confirm) {
    openSpecies(registro_.value(QStringLiteral("ID_LOTE_ABATE")), confirm,
                registro_.value(QStringLiteral("SEXO")).toString());
    especies.locate(registro_.value(QStringLiteral("ID_ESPECIE")));
    showListRow(StationControl::GenderList);
}

void FinalClassificationStation::reopenAges() {
    station::openAges(idades, db_, especies.isOpen() ? especies.key() : QVariant());
    showListRow(StationControl::AgeList);
}

void FinalClassificationStation::RecarregaEspecies() {
    if (GeneroNaEstacao())
        return;
    openSpeciesForRecord(parametros.confirmarGeneroClasFinal);
    view_.repaintNow();
}

void FinalClassificationStation::confirmedGenderReload() {
    openSpeciesForRecord(1);
    reopenAges();
}

bool FinalClassificationStation::ClassificacaoAutomatica() {
    if (parametros.utilizaClassAutoCarcaca == 1) {
        if (!qualidades.isOpen())
            station::openQualities(qualidades, db_);
        if (registro_.value(QStringLiteral("ID_CLASSIFICACAO_AUTO")).toInt() != 0 &&
            (vBanda == QLatin1String("A") || vBanda == QLatin1String("AB"))) {
            qualidades.locate(registro_.value(QStringLiteral("ID_QUALIDADE")));
            showListRow(StationControl::QualityList);
            view_.repaintNow();
        }
        if (registro_.value(QStringLiteral("ID_CLASSIFICACAO_AUTO_B")).toInt() != 0 &&
            vBanda == QLatin1String("B")) {
            qualidades.locate(registro_.value(QStringLiteral("ID_QUALIDADE_B")));
            showListRow(StationControl::QualityList);
            view_.repaintNow();
        }
    } else if (parametros.utilizaClassAutoCarcaca == 2) {
        const QString campo = view_.text(StationControl::BadgeField).trimmed();
        vSequencia = station::wholeTextIsBadge(metodo()) ? campo : campo.left(4);
        // The quality comes only from the traceability service, whose client this station does
        // not have yet: the carcass stops here, as when the service gives no quality, rather
        // than being saved with the quality left on screen by the carcass before.
        MostraMensagem(QStringLiteral("Atenção! Falha ao obter a Qualidade Automática! O serviço "
                                      "de rastreabilidade ainda não está disponível nesta "
                                      "estação. "),
                       12);
        qualidades.close();
        view_.setText(StationControl::QualityText, QString());
        return false;
    }
    return true;
}

bool FinalClassificationStation::carregaRegistro(const QString& chave) {
    ocorrencias_.clear();
    emEdicao_ = false;
    registroCarregado_ =
        station::findSlaughterRecord(db_, registro_, dia(), v_DEFAULT_COMPANY, chave, vBanda,
                                     parametros.informarIdadeClassifFinal == 1);
    // A badge that finds nothing leaves no carcass in hand, nor the previous one's values.
    if (!registroCarregado_)
        registro_.clear();
    mostrarCarcaca();
    view_.showOccurrences(ocorrencias_);
    return registroCarregado_;
}

void FinalClassificationStation::mostrarCarcaca() {
    view_.setText(StationControl::LotNumber,
                  registro_.value(QStringLiteral("NUMERO_LOTE")).toString());
    view_.setText(StationControl::LotSequence,
                  registro_.value(QStringLiteral("SEQUENCIA")).toString());
    view_.setText(StationControl::SlaughterSequence,
                  registro_.value(QStringLiteral("SEQUENCIA_ABATE")).toString());
}

void FinalClassificationStation::recusarLeitura() {
    fecharRegistro();
    registro_.clear();
    mostrarCarcaca();
    view_.setText(StationControl::BadgeField, QString());
    view_.focus(StationControl::BadgeField);
}

bool FinalClassificationStation::afterLookup() {
    // Nothing found: the operator's choices stay as they were for the next carcass.
    if (!registroCarregado_)
        return true;
    RecarregaEspecies();
    if (parametros.informaGeneroPrimeiroPonto == 1 && confirmaGenero())
        confirmedGenderReload();
    return ClassificacaoAutomatica();
}

void FinalClassificationStation::lerPacote(const QString& packet) {
    verificarConexao();
    const station::SerialBadge b = station::readSerialBadge(
        packet, metodo(), dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    if (b.ignored)
        return;
    if (b.command) {
        ExecutaComando(b.commandText);
        return;
    }
    if (b.key.isEmpty())
        return;
    if (view_.focused() == StationControl::BadgeField) {
        view_.setText(StationControl::BadgeField, b.kept);
        vBanda = b.banda;
        // The label's date is checked before the lookup, so a refused label never shows (or
        // leaves behind) the lot, sequence and gender of the carcass it named.
        const QDate data = QDate::fromString(b.dateText, QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid()) {
            recusarLeitura();
            MostraMensagem(QStringLiteral("Data inválida"), 18);
            return;
        }
        if (data != dia()) {
            recusarLeitura();
            mensagemTemporaria(QStringLiteral("Data da Etiqueta Inválida: ") + b.dateText);
            return;
        }
        const bool found = carregaRegistro(b.key);
        if (!afterLookup()) {
            recusarLeitura();
            return;
        }
        if (!found) {
            recusarLeitura();
            mensagemTemporaria(kNaoEncontrado);
            return;
        }
        emEdicao_ = true;
        if (!view_.isChecked(StationControl::AutoPrintBox)) {
            view_.focus(StationControl::GenderText);
            return;
        }
        if (!confirmaGenero())
            save();
    } else if (!station::sixCharacterCode(b.key)) {
        // The badge field did not have the focus: the read is not taken, and the operator must
        // hear it rather than find out carcasses later; the next read goes to the field.
        view_.playErrorSound();
        view_.focus(StationControl::BadgeField);
        return;
    }
    sixCharacterCode(b.key);
}

void FinalClassificationStation::sixCharacterCode(const QString& key) {
    const auto code = station::sixCharacterCode(key);
    if (!code)
        return;
    const auto show = [&](StationControl field, const char* table, const char* keyColumn) {
        view_.setText(field,
                      BuscaCampo(db_, QString::fromLatin1(table), QStringLiteral("DESCRICAO"),
                                 QString::fromLatin1(keyColumn), code->identifier)
                          .toString());
    };
    switch (code->action.unicode()) {
        case '1':
            show(StationControl::GenderText, "ZELTA_PEC.ESPECIE_GADO", "ID_ESPECIE_GADO");
            break;
        case '2':
            show(StationControl::DestinationText, "ZELTA_PEC.TIPIFICACAO_GADO",
                 "ID_TIPIFICACAO_GADO");
            break;
        case '3':
            show(StationControl::QualityText, "ZELTA_PEC.QUALIDADE_CARCACA",
                 "ID_QUALIDADE_CARCACA");
            break;
        case '4':
            show(StationControl::TypificationText, "ZELTA_PEC.TIPIFICACAO_CARCACA",
                 "ID_TIPIFICACAO_CARCACA");
            break;
        case '9':
            save();
            break;
        default:
            break;
    }
}

bool FinalClassificationStation::LocalizaCracha() {
    verificarConexao();
    QString texto = view_.text(StationControl::BadgeField);
    const bool inteiro = station::wholeTextIsBadge(metodo());
    if (!inteiro && texto.size() == 11) {
        texto.prepend(QLatin1Char('0'));
        view_.setText(StationControl::BadgeField, texto);
    }
    station::TypedBadge badge;
    try {
        badge = station::readTypedBadge(texto, metodo());
    } catch (const AppError& e) {
        view_.showError(e.message());
        view_.focus(StationControl::BadgeField);
        return false;
    }
    if (badge.key.isEmpty()) {
        view_.focus(StationControl::BadgeField);
        return false;
    }
    vBanda = badge.banda;
    const bool found = carregaRegistro(badge.lookupKey);
    if (!afterLookup()) {
        recusarLeitura();
        return false;
    }
    if (found) {
        emEdicao_ = true;
        // The chamber totals are reopened here once the station addresses chambers.
        if (view_.isChecked(StationControl::AutoPrintBox) && !confirmaGenero())
            save();
    } else {
        GravaLogAuditoria(db_, texto, QString(), QString());
        recusarLeitura();
        mensagemTemporaria(kNaoEncontrado);
    }
    view_.focus(StationControl::BadgeField);
    return found;
}

std::optional<QChar> FinalClassificationStation::badgeCharacter(QChar c) {
    const std::optional<QChar> shown = station::acceptedBadgeCharacter(c, capture_.capturing());
    // A keyboard reader finishes a badge well within the guard's time; a person does not.
    if (!manual() && !view_.isTimerActive(StationTimer::BadgeGuard))
        view_.startTimer(StationTimer::BadgeGuard);
    return shown;
}

bool FinalClassificationStation::badgePaste() {
    if (parametroPeriferico.TipoLeitor != QLatin1String("L") || manual())
        return false;
    view_.clearClipboardText();
    return true;
}

void FinalClassificationStation::enterNoCracha() {
    if (parametroPeriferico.TerminalSemPortaSerial != 0 && !manual())
        return;
    LocalizaCracha();
}

void FinalClassificationStation::manualBoxClicked() {
    manualModeSwitch(StationControl::ManualBox);
}

void FinalClassificationStation::autoPrintBoxClicked() {
    manualModeSwitch(StationControl::AutoPrintBox);
}

void FinalClassificationStation::manualModeSwitch(StationControl clicked) {
    if (clicked == StationControl::AutoPrintBox && confirmaGenero())
        mensagemTemporaria(
            QStringLiteral("Atenção Confimar Gênero na classificação está ativo é necessário "
                           "bipar e etiqueta, confirmar o gênero e acionar o F9"),
            8);
    if (!view_.isEnabled(StationControl::ManualBox))
        return;
    if (manual() && solicita_senha_class_final == 1) {
        const std::optional<QString> usuario = view_.askLogin();
        if (usuario && station::mayTypeBadges(db_, *usuario)) {
            AjustaCampoCracha();
        } else {
            if (usuario) {
                view_.startTimer(StationTimer::AutoClose);
                view_.showMessage(
                    QStringLiteral("\rUsuário sem permissão para digitação manual de Crachá! "
                                   "\rVerifique as permissões no cadastro de funcionário!"),
                    18);
            }
            view_.setChecked(StationControl::ManualBox, false);
            manualModeSwitch(StationControl::ManualBox);
            return;
        }
    } else {
        AjustaCampoCracha();
    }
    view_.focus(StationControl::BadgeField);
}

void FinalClassificationStation::save() {
    if (saveEntry)
        saveEntry();
}
