/*
 * Reads one company's parameter row into a plain struct that the station can use without going
 * back to the database. The struct starts with its defaults, the query is run for the company, and
 * each column is then copied by name. Callers tell a real row from bare defaults by `found`.
 */
#include "StationParameters.h"

#include "db/Database.h"
#include "db/NamedRow.h"
#include "db/Query.h"

namespace station {

namespace {

// The inner join with the layout is deliberate: a company whose carcass labels have no layout
// gets no row, and the station then runs with every switch off.
const QString kParametros = QStringLiteral(
    "SELECT /*PRG# 7415*/ P.LAYOUT_ETIQUETA_CLASSIFICACAO, P.QUANTIDADE_ETIQUETAS,\n"
    "       LE.ATIVO AS LAYOUT_ATIVO, P.UTILIZA_END_CLASS_FINAL,\n"
    "       P.INFORMA_GENERO_PRIMEIRO_PONTO, P.CONFIRMAR_GENERO_CLAS_FINAL,\n"
    "       P.MODO_CLASSIFICACAO_FINAL, P.SOLICITA_SENHA_CLASS_FINAL, P.MANTER_FOCO_CLASS_FINAL,\n"
    "       P.INFORMAR_IDADE_CLASSIF_FINAL, P.MODO_DESCLASSIFICACAO_RASTREAB, P.TOLERANCIA_MES,\n"
    "       P.UTILIZA_TOLERANCIA_DESCL_IDADE, P.LOCAL_IMP_ETQ_RASTREABILIDADE,\n"
    "       P.UTILIZA_ETIQUETAS_SIMULTANEAS, P.IMPRIMIR_P1_TRASEIRO, P.IMPRIMIR_P1_DIANTEIRO,\n"
    "       P.IMPRIMIR_P1_PONTA_AGULHA, P.IMPRIMIR_P2_TRASEIRO, P.IMPRIMIR_P2_DIANTEIRO,\n"
    "       P.IMPRIMIR_P2_PONTA_AGULHA, P.UTILIZA_APONTAMENTO_OCORRENCIA,\n"
    "       P.PONTO_DESCLASS_CRONOLOGIA, P.UTILIZA_DESCLASSIFICACAO_BANDA,\n"
    "       P.VALIDA_DESTINO_CAMARA, P.VALIDA_CLASSIF_FINAL_BANDA, P.UTILIZA_CLASS_AUTO_CARCACA,\n"
    "       P.ID_API_CLASS_AUTO_CARCACA, API.NOME AS DESC_API_CLASS_AUTO_CARCACA,\n"
    "       P.ID_QUALIDADE_CARCACA_IA, Q.DESCRICAO AS DESCR_QUAL_PADRAO_CARCACA,\n"
    "       P.METODO_IDENTIFICA_ANIMAL_ABATE, P.ABATE_GENERO_NAO_NEGOCIADO\n"
    "  FROM ZELTA_PEC.PARAMETROS P\n"
    "  JOIN ZELTA_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = P.LAYOUT_ETIQUETA_CLASSIFICACAO\n"
    "  LEFT JOIN ZELTA_MAT.INTEGRACAO_API API\n"
    "         ON API.ID_INTEGRACAO_API = P.ID_API_CLASS_AUTO_CARCACA\n"
    "  LEFT JOIN ZELTA_PEC.QUALIDADE_CARCACA Q\n"
    "         ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA_IA\n"
    " WHERE P.CODIGO_EMPRESA = :EMPRESA");

}  // namespace

StationParameters readStationParameters(db::Database& db, int empresa) {
    StationParameters p;
    // The company is the only filter, and only the first row is read.
    db::Query q(db);
    q.prepare(kParametros).bind(QStringLiteral("EMPRESA"), empresa);
    q.exec();
    // Without a row the struct's own defaults go back: `found` stays false and the switches 0, but
    // the label count, the password switch and the keep-focus switch stay 1.
    if (!q.next())
        return p;

    // Columns are fetched by name, so their order in the SELECT is free, but a renamed column or
    // alias must be changed here too.
    const db::NamedRow r(q);
    p.found = true;
    p.layoutEtiquetaClassificacao = r.get("LAYOUT_ETIQUETA_CLASSIFICACAO");
    // An empty column counts as one label; a stored 0 is a value, not an empty column. The second
    // argument must match the default in the struct, so that an empty column and a missing row
    // read alike.
    p.quantidadeEtiquetas = r.integer("QUANTIDADE_ETIQUETAS", 1);
    // The join does not filter on ATIVO, so an inactive layout still gives a row: `found` is then
    // true with 0 here, and callers have to check both.
    p.layoutAtivo = r.integer("LAYOUT_ATIVO");
    p.utilizaEndClassFinal = r.integer("UTILIZA_END_CLASS_FINAL");
    p.informaGeneroPrimeiroPonto = r.integer("INFORMA_GENERO_PRIMEIRO_PONTO");
    p.confirmarGeneroClasFinal = r.integer("CONFIRMAR_GENERO_CLAS_FINAL");
    p.modoClassificacaoFinal = r.integer("MODO_CLASSIFICACAO_FINAL");
    // This switch and the next are on unless the company stores another value; the remaining
    // switches have no such fallback to 1.
    p.solicitaSenhaClassFinal = r.integer("SOLICITA_SENHA_CLASS_FINAL", 1);
    p.manterFocoClassFinal = r.integer("MANTER_FOCO_CLASS_FINAL", 1);
    p.informarIdadeClassifFinal = r.integer("INFORMAR_IDADE_CLASSIF_FINAL");
    p.modoDesclassificacaoRastreab = r.integer("MODO_DESCLASSIFICACAO_RASTREAB");
    // Read as a real number, so a tolerance such as 1.5 keeps its fraction.
    p.toleranciaMes = r.real("TOLERANCIA_MES");
    p.utilizaToleranciaDesclIdade = r.integer("UTILIZA_TOLERANCIA_DESCL_IDADE");
    p.localImpEtqRastreabilidade = r.integer("LOCAL_IMP_ETQ_RASTREABILIDADE");
    p.utilizaEtiquetasSimultaneas = r.integer("UTILIZA_ETIQUETAS_SIMULTANEAS");
    p.imprimirP1Traseiro = r.integer("IMPRIMIR_P1_TRASEIRO");
    p.imprimirP1Dianteiro = r.integer("IMPRIMIR_P1_DIANTEIRO");
    p.imprimirP1PontaAgulha = r.integer("IMPRIMIR_P1_PONTA_AGULHA");
    p.imprimirP2Traseiro = r.integer("IMPRIMIR_P2_TRASEIRO");
    p.imprimirP2Dianteiro = r.integer("IMPRIMIR_P2_DIANTEIRO");
    p.imprimirP2PontaAgulha = r.integer("IMPRIMIR_P2_PONTA_AGULHA");
    p.utilizaApontamentoOcorrencia = r.integer("UTILIZA_APONTAMENTO_OCORRENCIA");
    p.pontoDesclassCronologia = r.text("PONTO_DESCLASS_CRONOLOGIA");
    p.utilizaDesclassificacaoBanda = r.integer("UTILIZA_DESCLASSIFICACAO_BANDA");
    p.validaDestinoCamara = r.integer("VALIDA_DESTINO_CAMARA");
    p.validaClassifFinalBanda = r.integer("VALIDA_CLASSIF_FINAL_BANDA");
    p.utilizaClassAutoCarcaca = r.integer("UTILIZA_CLASS_AUTO_CARCACA");
    // Kept as a QVariant, so an empty id stays distinct from 0.
    p.idApiClassAutoCarcaca = r.get("ID_API_CLASS_AUTO_CARCACA");
    // The name comes from an outer join: it is empty when no integration is set or its id matches
    // no row, and the other parameters still load. The quality's description below works the same
    // way.
    p.descApiClassAutoCarcaca = r.text("DESC_API_CLASS_AUTO_CARCACA");
    p.idQualidadeCarcacaIa = r.get("ID_QUALIDADE_CARCACA_IA");
    p.descrQualPadraoCarcaca = r.text("DESCR_QUAL_PADRAO_CARCACA");
    p.metodoIdentificaAnimalAbate = r.text("METODO_IDENTIFICA_ANIMAL_ABATE");
    p.abateGeneroNaoNegociado = r.integer("ABATE_GENERO_NAO_NEGOCIADO");
    return p;
}

}  // namespace station
