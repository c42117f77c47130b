/*
 * Decides whether an address can take one more piece and tells the operator when it cannot. The
 * class reads the current state through the queries of AddressQueries, lets the rule functions
 * turn it into a refusal or none, and sends each refusal through pass, which shows it and answers
 * false. Nothing is remembered between calls. The answers stay true until the save ends only when
 * lockChamberOf ran before them in the same transaction.
 */
#include "station/AddressChecks.h"

#include "station/StationContext.h"
#include "station/StationMessages.h"

namespace station {

namespace {

// The plant's messages break their lines with a carriage return.
const QString kQuebra = QStringLiteral("\r");
const QChar kAspas = QLatin1Char('"');

// Fifteen significant digits in the short form keep whole counts free of decimals: 40.0 reads "40"
// and 2.5 reads "2.5".
QString number(double v) {
    return QString::number(v, 'g', 15);
}

}  // namespace

std::optional<AddressRefusal> positionsRefusal(const std::optional<AddressPositions>& address) {
    if (!address)
        return AddressRefusal{
            QStringLiteral("Operação não permitida! Endereço não localizado ou não disponível!"),
            false};
    const AddressPositions& a = *address;
    // addressPositions fills one of the two counts and leaves the other at 0, so the sum is simply
    // the count that applies to the company's mode.
    const double ocupadas = a.quantidadeEnderecada + a.qtdeEnderecada;
    if (a.modoArmazenagem != QLatin1String("C"))
        return AddressRefusal{QStringLiteral("Não é permitido endereçar Peças em Endereços "
                                             "configurados") +
                              kQuebra +
                              QStringLiteral(" para Armazenar Pallets! Por favor, verifique!")};
    if (a.tipoEndereco == QLatin1String("U") && ocupadas >= 1)
        return AddressRefusal{QStringLiteral("Operação não permitida! O Endereço ") + kAspas +
                              a.descricao + kAspas +
                              QStringLiteral(" é do tipo Único e já existe um Peças endereçado!")};
    // The occupied case has already returned above, so this catches a single address that counts
    // no piece yet is marked as allocated.
    if (a.alocado == 1 && a.tipoEndereco == QLatin1String("U"))
        return AddressRefusal{QStringLiteral("Operação não permitida! Endereço já alocado!"),
                              false};
    // A collective address needs one whole free position: of 40 positions, 39 occupied leaves 1
    // and passes, 40 leaves 0 and is refused.
    if (a.tipoEndereco == QLatin1String("C") && a.numeroPosicoes - ocupadas < 1)
        return AddressRefusal{QStringLiteral("Operação não permitida! O Endereço ") + kAspas +
                              a.descricao + kAspas +
                              QStringLiteral(" é do tipo Coletivo com Capacidade para ") +
                              number(a.numeroPosicoes) + QStringLiteral(" Peças, e já existem ") +
                              number(ocupadas) + QStringLiteral(" Peças endereçadas!")};
    return std::nullopt;
}

std::optional<AddressRefusal> productRefusal(const std::optional<SpeciesProduct>& species,
                                             const std::optional<StoredProduct>& stored) {
    // Only a species that was found and has no product is refused; one that was not found goes on
    // to the next rule.
    if (species && species->produto == 0)
        return AddressRefusal{QStringLiteral("Produto não parametrizado na Espécie de Gado ") +
                              species->especie + kQuebra +
                              QStringLiteral("! Por favor, verifique!")};
    if (stored)
        return AddressRefusal{QStringLiteral("Já existem ") + number(stored->quantidade) +
                              QStringLiteral(" Peças do Produto ") + stored->codigo +
                              QStringLiteral(" - ") + stored->descricao + kQuebra +
                              QStringLiteral("  endereçadas neste endereço, e não é permitido "
                                             "misturar Produtos! Por favor, verifique!")};
    return std::nullopt;
}

}  // namespace station

bool AddressChecks::pass(const std::optional<station::AddressRefusal>& refusal) {
    if (!refusal)
        return true;
    if (refusal->panel)
        messages_.panel(refusal->text);
    else
        messages_.show(refusal->text, 12);
    return false;
}

bool AddressChecks::notBlocked(const QVariant& endereco) {
    const std::optional<QString> motivo = station::blockReason(ctx_.db, endereco);
    // The test is on the optional, not on the text: a block recorded without a reason gives empty
    // text and still refuses.
    if (!motivo)
        return true;
    return pass(station::AddressRefusal{
        QStringLiteral("Endereço não pode ser utilizado porque ele está bloqueado \rpelo Motivo: "
                       "\"") +
        *motivo + QStringLiteral("\" !")});
}

bool AddressChecks::hasPosition(const QVariant& endereco) {
    return pass(station::positionsRefusal(
        station::addressPositions(ctx_.db, endereco, ctx_.parametros.modoClassificacaoFinal,
                                  ctx_.parametros.utilizaDesclassificacaoBanda == 1)));
}

bool AddressChecks::productFits(const QVariant& endereco, const QVariant& especie) {
    const std::optional<station::SpeciesProduct> produto =
        station::speciesProduct(ctx_.db, especie);
    // A species without a product is refused before anything is counted.
    if (produto && produto->produto == 0)
        return pass(station::productRefusal(produto, std::nullopt));
    // For a species that was not found, 0 stands in as the product, so whatever product the query
    // finds in an address that forbids mixing counts as another one.
    return pass(station::productRefusal(
        produto, station::otherProductStored(ctx_.db, endereco, produto ? produto->produto : 0,
                                             ctx_.parametros.utilizaDesclassificacaoBanda == 1)));
}
