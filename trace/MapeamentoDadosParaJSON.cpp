/*
 * Holds the lists that pair a dataset column with a member of the request's JSON and the type its
 * value is written as, one list for each kind of record. Each function builds its list on its
 * first call and afterwards returns a reference to that same constant object. The first text of an
 * entry is the column name, the second the member name. The lists share no entries, so a column or
 * member renamed in one has to be checked in the others, where the same column can lead to a
 * different member or type.
 */
#include "MapeamentoDadosParaJSON.h"

namespace trace {

// Most members are the column name with "in_" in front, but not all, so none can be derived by
// rule: id_contusao goes to in_flag_contusao, data_abate to in_dt_abate, id_escala_abate to
// in_nr_escala_abate, and in_dif keeps its name. The types do not follow the prefix either:
// id_empresa_abate and nr_lote_abate are text, and id_destino_mercado is tpNumeric while
// id_destino_abate is tpInteger.
const MapaDadosParaJSON& MapaClassificacaoAbate() {
    // A local static is initialised once, even when several threads make the first call together,
    // and lives until the program ends. Callers may therefore keep the reference, and the lists
    // below rely on the same rule.
    static const MapaDadosParaJSON mapa{
        {QStringLiteral("id_acabamento"), QStringLiteral("in_id_acabamento"), tpInteger},
        {QStringLiteral("id_conformacao"), QStringLiteral("in_id_conformacao"), tpInteger},
        {QStringLiteral("id_contusao"), QStringLiteral("in_flag_contusao"), tpInteger},
        {QStringLiteral("data_abate"), QStringLiteral("in_dt_abate"), tpDate},
        {QStringLiteral("id_destino_abate"), QStringLiteral("in_id_destino_abate"), tpInteger},
        {QStringLiteral("id_destino_mercado"), QStringLiteral("in_id_destino_mercado"), tpNumeric},
        {QStringLiteral("st_genero_animal"), QStringLiteral("in_st_genero_animal"), tpString},
        {QStringLiteral("st_forn_cpf_cnpj"), QStringLiteral("in_st_forn_cpf_cnpj"), tpString},
        {QStringLiteral("id_escala_abate"), QStringLiteral("in_nr_escala_abate"), tpInteger},
        {QStringLiteral("id_empresa_abate"), QStringLiteral("in_id_empresa_abate"), tpString},
        {QStringLiteral("st_forn_ie"), QStringLiteral("in_st_forn_ie"), tpString},
        {QStringLiteral("id_status_integracao"), QStringLiteral("in_id_status_integracao"),
         tpInteger},
        {QStringLiteral("nr_banda"), QStringLiteral("in_nr_banda"), tpInteger},
        {QStringLiteral("id_maturidade"), QStringLiteral("in_id_maturidade"), tpInteger},
        {QStringLiteral("nr_lote_abate"), QStringLiteral("in_nr_lote_abate"), tpString},
        {QStringLiteral("id_raca"), QStringLiteral("in_id_raca"), tpInteger},
        {QStringLiteral("nr_sequencial"), QStringLiteral("in_nr_sequencial"), tpInteger},
        {QStringLiteral("nr_sequencial_final"), QStringLiteral("in_nr_sequencial_final"),
         tpInteger},
        {QStringLiteral("st_sisbov"), QStringLiteral("in_st_sisbov"), tpString},
        {QStringLiteral("st_chip"), QStringLiteral("in_st_chip"), tpString},
        {QStringLiteral("peso"), QStringLiteral("in_peso"), tpNumeric},
        {QStringLiteral("in_dif"), QStringLiteral("in_dif"), tpString},
        {QStringLiteral("cod_barra_ind"), QStringLiteral("in_cod_barra_ind"), tpString},
    };
    return mapa;
}

// Has the four entries of MapaCancelaPeso plus the weight, and differs from MapaAtualizaPeso only
// by the lot. CARCACA supplies in_nr_banda, and the lot comes from ID_LOTE_ECOTRACE as text.
const MapaDadosParaJSON& MapaAtualizaPesoResgate() {
    static const MapaDadosParaJSON mapa{
        {QStringLiteral("DATA_ABATE"), QStringLiteral("in_dt_abate"), tpDate},
        {QStringLiteral("SEQUENCIA"), QStringLiteral("in_nr_sequencial"), tpInteger},
        {QStringLiteral("CARCACA"), QStringLiteral("in_nr_banda"), tpInteger},
        {QStringLiteral("PESO"), QStringLiteral("in_peso"), tpNumeric},
        {QStringLiteral("ID_LOTE_ECOTRACE"), QStringLiteral("in_nr_lote_abate"), tpString},
    };
    return mapa;
}

// The members here have no "in_" prefix, and nearly all values are text, numbers included: only
// QUANTIDADE is an integer, beside three dates. SEQUENCIA means something else than in the weight
// lists: here it fills nr_escala_abate as text, there in_nr_sequencial as an integer, while
// nr_seq_abate comes from SEQUENCIA_INICIAL_LOTE. The PROPRIEDADE_ address columns fill the faz_
// members, and the plain ENDERECO, CIDADE, UF and CEP fill the prod_ ones, so the two groups are
// easily swapped. An entry whose column is a single blank names no dataset column; it keeps its
// member and type in the list.
const MapaDadosParaJSON& MapaEscalaAbate() {
    static const MapaDadosParaJSON mapa{
        {QStringLiteral("NUMERO_ORDEM_PRODUCAO"), QStringLiteral("nr_op"), tpString},
        {QStringLiteral("DATA_ABATE"), QStringLiteral("dt_abate"), tpDate},
        {QStringLiteral("CNPJ_FRIGORIFICO"), QStringLiteral("cnpj_emp_destino"), tpString},
        {QStringLiteral("PROPRIEDADE_RURAL"), QStringLiteral("faz_nome"), tpString},
        {QStringLiteral("NUMERO_CAR"), QStringLiteral("faz_num_car"), tpString},
        {QStringLiteral("INCRA"), QStringLiteral("faz_num_incra"), tpString},
        {QStringLiteral(" "), QStringLiteral("faz_num_lar_lau"), tpString},
        {QStringLiteral(" "), QStringLiteral("faz_num_licenca_ambiental"), tpString},
        {QStringLiteral(" "), QStringLiteral("faz_num_licenca_operacao"), tpString},
        {QStringLiteral("NIRF"), QStringLiteral("faz_num_nirf"), tpString},
        {QStringLiteral(" "), QStringLiteral("faz_num_sisbov"), tpString},
        {QStringLiteral("PROPRIEDADE_ENDERECO"), QStringLiteral("faz_endereco"), tpString},
        {QStringLiteral("PROPRIEDADE_CIDADE"), QStringLiteral("faz_cidade"), tpString},
        {QStringLiteral("PROPRIEDADE_ESTADO"), QStringLiteral("faz_estado"), tpString},
        {QStringLiteral("PROPRIEDADE_CEP"), QStringLiteral("faz_cep"), tpString},
        {QStringLiteral("ID_LOTE_ECOTRACE"), QStringLiteral("nr_lote_abate"), tpString},
        {QStringLiteral("SEQUENCIA"), QStringLiteral("nr_escala_abate"), tpString},
        {QStringLiteral("SEQUENCIA_INICIAL_LOTE"), QStringLiteral("nr_seq_abate"), tpString},
        {QStringLiteral("CURRAIS"), QStringLiteral("nr_currais"), tpString},
        {QStringLiteral("SIGLA"), QStringLiteral("mercado"), tpString},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("qtde"), tpInteger},
        {QStringLiteral("ESPECIE"), QStringLiteral("tipo_animal"), tpString},
        {QStringLiteral("GTAS"), QStringLiteral("gtas"), tpString},
        {QStringLiteral("NOME_PRODUTOR"), QStringLiteral("prod_nome_razaosocial"), tpString},
        {QStringLiteral("CNPJ_PROPRIEDADE"), QStringLiteral("prod_cpf_cnpj"), tpString},
        {QStringLiteral("INSCRICAO_PRODUTOR"), QStringLiteral("prod_num_ie"), tpString},
        {QStringLiteral("NUMERO_RG"), QStringLiteral("prod_rg"), tpString},
        {QStringLiteral("RG_ORGAO_EMISSOR"), QStringLiteral("prod_rg_orgaoemissor"), tpString},
        {QStringLiteral("DATA_NASCIMENTO_FORNECEDOR"), QStringLiteral("prod_dt_nascimento"),
         tpDate},
        {QStringLiteral("ENDERECO"), QStringLiteral("prod_endereco"), tpString},
        {QStringLiteral("CIDADE"), QStringLiteral("prod_cidade"), tpString},
        {QStringLiteral("UF"), QStringLiteral("prod_estado"), tpString},
        {QStringLiteral("CEP"), QStringLiteral("prod_cep"), tpString},
        {QStringLiteral("E_MAIL"), QStringLiteral("prod_email"), tpString},
        {QStringLiteral(" "), QStringLiteral("dt_alteracao_escala"), tpDate},
        {QStringLiteral("NUMERO_MONITORAMENTO_TAC"), QStringLiteral("id_monitoramento"), tpString},
    };
    return mapa;
}

// Describes one invoice, apart from the schedule's own columns in MapaEscalaAbate. The access key
// has to stay text: an NF-e key has 44 digits, far more than a 64-bit integer can hold. Number and
// series are text as well, which leaves room for leading zeros.
const MapaDadosParaJSON& MapaNotaFiscal() {
    static const MapaDadosParaJSON mapa{
        {QStringLiteral("CHAVE_ACESSO"), QStringLiteral("chave"), tpString},
        {QStringLiteral("NUMERO_NOTA_FISCAL_PRODUTOR"), QStringLiteral("numero"), tpString},
        {QStringLiteral("SERIE"), QStringLiteral("serie"), tpString},
    };
    return mapa;
}

// Draws on mostly the same columns as MapaClassificacaoAbate, but its members begin with "v_"
// instead of "in_", so the entries cannot be exchanged between the two. A record covers a range,
// given by nr_sequencial and nr_sequencial_final. The invoices are one text, and their name
// changes on the way, from forn_nfs to v_forn_nfes.
const MapaDadosParaJSON& MapaCorrelacionamento() {
    static const MapaDadosParaJSON mapa{
        {QStringLiteral("data_abate"), QStringLiteral("v_dt_abate"), tpDate},
        {QStringLiteral("st_forn_cpf_cnpj"), QStringLiteral("v_forn_cpf_cnpj"), tpString},
        {QStringLiteral("st_forn_ie"), QStringLiteral("v_forn_ie"), tpString},
        {QStringLiteral("forn_nfs"), QStringLiteral("v_forn_nfes"), tpString},
        {QStringLiteral("nr_lote_abate"), QStringLiteral("v_nr_lote_abate"), tpString},
        {QStringLiteral("nr_sequencial"), QStringLiteral("v_nr_sequencial"), tpInteger},
        {QStringLiteral("nr_sequencial_final"), QStringLiteral("v_nr_sequencial_final"), tpInteger},
        {QStringLiteral("id_escala_abate"), QStringLiteral("v_nr_escala_abate"), tpInteger},
    };
    return mapa;
}

// The date column is dt_abate here, not data_abate as in the classification and correlation lists,
// and the side is nr_lado going to in_nr_lado, not a banda column. Rows prepared for those lists
// therefore lack two of the names this one looks for.
const MapaDadosParaJSON& MapaCodigoBarras() {
    static const MapaDadosParaJSON mapa{
        {QStringLiteral("dt_abate"), QStringLiteral("in_dt_abate"), tpDate},
        {QStringLiteral("nr_sequencial"), QStringLiteral("in_nr_sequencial"), tpInteger},
        {QStringLiteral("nr_lote_abate"), QStringLiteral("in_nr_lote_abate"), tpString},
        {QStringLiteral("nr_lado"), QStringLiteral("in_nr_lado"), tpInteger},
    };
    return mapa;
}

// Names a record by date, sequence, side and lot and carries no weight. The first three entries
// are the same as in both weight update lists, so a change to one of them concerns all three.
const MapaDadosParaJSON& MapaCancelaPeso() {
    static const MapaDadosParaJSON mapa{
        {QStringLiteral("DATA_ABATE"), QStringLiteral("in_dt_abate"), tpDate},
        {QStringLiteral("SEQUENCIA"), QStringLiteral("in_nr_sequencial"), tpInteger},
        {QStringLiteral("CARCACA"), QStringLiteral("in_nr_banda"), tpInteger},
        {QStringLiteral("ID_LOTE_ECOTRACE"), QStringLiteral("in_nr_lote_abate"), tpString},
    };
    return mapa;
}

// Unlike MapaAtualizaPesoResgate and MapaCancelaPeso, this list has no lot: a row's
// ID_LOTE_ECOTRACE has no entry here, and date, sequence and side alone accompany the weight.
const MapaDadosParaJSON& MapaAtualizaPeso() {
    static const MapaDadosParaJSON mapa{
        {QStringLiteral("DATA_ABATE"), QStringLiteral("in_dt_abate"), tpDate},
        {QStringLiteral("SEQUENCIA"), QStringLiteral("in_nr_sequencial"), tpInteger},
        {QStringLiteral("CARCACA"), QStringLiteral("in_nr_banda"), tpInteger},
        {QStringLiteral("PESO"), QStringLiteral("in_peso"), tpNumeric},
    };
    return mapa;
}

}  // namespace trace
