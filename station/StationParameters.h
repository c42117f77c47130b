#pragma once
// The company's livestock parameters as the final-classification station reads them once per
// showing. A company without a carcass-label layout gets no row: every switch then reads 0 or
// empty (found = false), except the two that count as 1 when empty.

#include <QString>
#include <QVariant>

namespace db {
class Database;
}

struct StationParameters {
    bool found = false;
    QVariant layoutEtiquetaClassificacao;  // ID_LAYOUT_EXP of the carcass labels
    int quantidadeEtiquetas = 1;           // 1 when empty
    int layoutAtivo = 0;
    int utilizaEndClassFinal = 0;
    int informaGeneroPrimeiroPonto = 0;
    int confirmarGeneroClasFinal = 0;
    int modoClassificacaoFinal = 0;
    int solicitaSenhaClassFinal = 1;  // 1 when empty
    int manterFocoClassFinal = 1;     // 1 when empty
    int informarIdadeClassifFinal = 0;
    int modoDesclassificacaoRastreab = 0;
    double toleranciaMes = 0;
    int utilizaToleranciaDesclIdade = 0;
    int localImpEtqRastreabilidade = 0;
    int utilizaEtiquetasSimultaneas = 0;
    int imprimirP1Traseiro = 0;
    int imprimirP1Dianteiro = 0;
    int imprimirP1PontaAgulha = 0;
    int imprimirP2Traseiro = 0;
    int imprimirP2Dianteiro = 0;
    int imprimirP2PontaAgulha = 0;
    int utilizaApontamentoOcorrencia = 0;
    QString pontoDesclassCronologia;
    int utilizaDesclassificacaoBanda = 0;
    int validaDestinoCamara = 0;
    int validaClassifFinalBanda = 0;
    int utilizaClassAutoCarcaca = 0;
    QVariant idApiClassAutoCarcaca;
    QString descApiClassAutoCarcaca;
    QVariant idQualidadeCarcacaIa;
    QString descrQualPadraoCarcaca;
    QString metodoIdentificaAnimalAbate;
    int abateGeneroNaoNegociado = 0;
};

namespace station {

// PARAMETROS of the company inner-joined with its label layout (LAYOUT_EXP), outer-joined with
// the automatic-grading integration (ZELTA_MAT.INTEGRACAO_API) and its default quality.
StationParameters readStationParameters(db::Database& db, int empresa);

}  // namespace station
