#include "station/AutomaticQuality.h"

#include <nlohmann/json.hpp>
#include <string>

#include "db/NamedRow.h"
#include "station/BadgeText.h"
#include "station/ReferenceList.h"
#include "station/StationParameters.h"

namespace station {

namespace {

using nlohmann::json;

QString idText(const QVariant& id) {
    return QString::number(db::wholeOrZero(id));
}

// Every failure names the integration to check, then what went wrong; some of those texts begin
// with a blank and some run on from the name, as the plants have always read them.
QString failure(const StationParameters& p, const QString& erro) {
    return QStringLiteral(
               "Atenção! Falha ao obter a Qualidade Automática! Verifique a integração ") +
           idText(p.idApiClassAutoCarcaca) + QStringLiteral(" - ") + p.descApiClassAutoCarcaca +
           erro;
}

AutomaticQualityAnswer failed(const StationParameters& p, const QString& erro) {
    return {std::nullopt, failure(p, erro)};
}

// A member as text: a JSON string as it is, null or absent as empty, anything else as written.
QString memberText(const json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return QString();
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// The grade's id: a JSON integer, or a text holding one (what the id means counts, not how the
// answer typed it).
std::optional<qlonglong> gradingId(const json& data) {
    const auto it = data.find("gradingId");
    if (it == data.end())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<qlonglong>();
    if (it->is_string()) {
        bool ok = false;
        const qlonglong id =
            QString::fromStdString(it->get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return id;
    }
    return std::nullopt;
}

AutomaticQualityAnswer defaultQuality(const StationParameters& p) {
    if (db::isEmptyValue(p.idQualidadeCarcacaIa))
        return failed(p, QStringLiteral("Erro: Retorno vazio."));
    return {QualityToLocate{QualityToLocate::By::Quality, p.idQualidadeCarcacaIa,
                            p.descrQualPadraoCarcaca},
            QString()};
}

}  // namespace

int automaticQualitySide(Band banda) {
    return banda.isA() ? 1 : 2;
}

QString automaticQualitySequence(const QString& badgeText, const QString& metodo) {
    const QString texto = badgeText.trimmed();
    return wholeTextIsBadge(metodo) ? texto : texto.left(4);
}

QString automaticQualityIdentifier(const QDate& slaughterDay, const QString& sequence, int side) {
    return QStringLiteral("Data Abate %1 - Sequêncial %2 - Banda %3")
        .arg(slaughterDay.toString(QStringLiteral("dd/MM/yyyy")), sequence, QString::number(side));
}

bool automaticQualityApiNamed(const StationParameters& parametros) {
    return db::wholeOrZero(parametros.idApiClassAutoCarcaca) != 0;
}

QString automaticQualityApiMissing() {
    return QStringLiteral(
        "Atenção! Api Classificação Automatizada 2.0 não informada nos Parâmetros de "
        "Matéria-Prima - Aba Abate - Rastreabilidade - Ponto de Controle");
}

QString QualityToLocate::column() const {
    return by == By::Classification ? QStringLiteral("ID_CLASSIFICACAO")
                                    : QStringLiteral("ID_QUALIDADE_CARCACA");
}

AutomaticQualityAnswer readAutomaticQualityAnswer(const QString& response,
                                                  const StationParameters& p) {
    if (response.trimmed().isEmpty())
        return defaultQuality(p);
    const json answer = json::parse(response.toStdString(), nullptr, false);
    if (!answer.is_object())
        return failed(p, QStringLiteral(" Erro: Retorno inválido: não é um objeto JSON."));
    const auto code = answer.find("code");
    if (code == answer.end() || !code->is_boolean())
        return failed(p,
                      QStringLiteral(" Erro: Retorno inválido: \"code\" ausente ou não lógico."));
    if (code->get<bool>())
        return failed(p, QStringLiteral(" Erro: ") + memberText(answer, "message"));
    // A null block is no block.
    const auto data = answer.find("data");
    if (data == answer.end() || data->is_null())
        return failed(p, QStringLiteral("Erro: Bloco Data não encontrado."));
    const std::optional<qlonglong> id =
        data->is_object() ? gradingId(*data) : std::optional<qlonglong>();
    if (!id)
        return failed(
            p, QStringLiteral(" Erro: Retorno inválido: \"gradingId\" ausente ou não inteiro no "
                              "Bloco Data."));
    return {
        QualityToLocate{QualityToLocate::By::Classification, *id, memberText(*data, "gradingName")},
        QString()};
}

std::optional<QString> locateAutomaticQuality(ReferenceList& qualities,
                                              const QualityToLocate& quality) {
    if (qualities.locate(quality.column(), quality.id))
        return std::nullopt;
    return QStringLiteral("Atenção! Qualidade da carcaça não localizada! ") + idText(quality.id) +
           QStringLiteral(" - ") + quality.name;
}

}  // namespace station
