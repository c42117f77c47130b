// The company, its parameters, the global settings, the staff and the workstations.
#include <QVariant>

#include "DemoPlantParts.h"
#include "DemoRows.h"
#include "db/Database.h"

namespace demo {

namespace {

const QVariant kNull;

void fillParameters(db::Database& owner) {
    // One row with every switch set the way a plant working per half, addressing at the
    // station and noting occurrences would have it.
    RowBatch p(owner, QStringLiteral("ZELTA_PEC.PARAMETROS"),
               {QStringLiteral("CODIGO_EMPRESA"),
                QStringLiteral("LAYOUT_ETIQUETA_CLASSIFICACAO"),
                QStringLiteral("QUANTIDADE_ETIQUETAS"),
                QStringLiteral("UTILIZA_END_CLASS_FINAL"),
                QStringLiteral("INFORMA_GENERO_PRIMEIRO_PONTO"),
                QStringLiteral("CONFIRMAR_GENERO_CLAS_FINAL"),
                QStringLiteral("MODO_CLASSIFICACAO_FINAL"),
                QStringLiteral("SOLICITA_SENHA_CLASS_FINAL"),
                QStringLiteral("MANTER_FOCO_CLASS_FINAL"),
                QStringLiteral("INFORMAR_IDADE_CLASSIF_FINAL"),
                QStringLiteral("MODO_DESCLASSIFICACAO_RASTREAB"),
                QStringLiteral("TOLERANCIA_MES"),
                QStringLiteral("UTILIZA_TOLERANCIA_DESCL_IDADE"),
                QStringLiteral("LOCAL_IMP_ETQ_RASTREABILIDADE"),
                QStringLiteral("UTILIZA_ETIQUETAS_SIMULTANEAS"),
                QStringLiteral("IMPRIMIR_P1_TRASEIRO"),
                QStringLiteral("IMPRIMIR_P1_DIANTEIRO"),
                QStringLiteral("IMPRIMIR_P1_PONTA_AGULHA"),
                QStringLiteral("IMPRIMIR_P2_TRASEIRO"),
                QStringLiteral("IMPRIMIR_P2_DIANTEIRO"),
                QStringLiteral("IMPRIMIR_P2_PONTA_AGULHA"),
                QStringLiteral("UTILIZA_APONTAMENTO_OCORRENCIA"),
                QStringLiteral("PONTO_DESCLASS_CRONOLOGIA"),
                QStringLiteral("UTILIZA_DESCLASSIFICACAO_BANDA"),
                QStringLiteral("VALIDA_DESTINO_CAMARA"),
                QStringLiteral("VALIDA_CLASSIF_FINAL_BANDA"),
                QStringLiteral("UTILIZA_CLASS_AUTO_CARCACA"),
                QStringLiteral("ID_API_CLASS_AUTO_CARCACA"),
                QStringLiteral("ID_QUALIDADE_CARCACA_IA"),
                QStringLiteral("METODO_IDENTIFICA_ANIMAL_ABATE"),
                QStringLiteral("ABATE_GENERO_NAO_NEGOCIADO")});
    p.add({kCompany, kZplLayout,
           1,  // one label per piece
           1,  // the operator chooses the chamber address at this station
           1,  // gender already given at the first control point...
           0,  // ...and not confirmed again here, so a read badge saves at once
           0,  // last-classified panel and reversal shown
           1,  // typing a badge needs a login
           // A demo runs on a desk beside other windows; the line PC keeps it in front.
           0,
           1,  // age band panel shown and written
           0,
           2.0,                    // two months of tolerance on the document's age...
           1,                      // ...used by the age disqualification
           0,                      // carcass labels printed here, not at the traceability point
           1,                      // two printers at once: hindquarters on the first...
           1, 0, 0, 0, 1, 1,       // ...forequarters and plates on the second
           1,                      // occurrence panel shown
           QStringLiteral("FIN"),  // the destination's age demand is checked here
           1,                      // each half classified, addressed and disqualified alone
           1,                      // the chamber's destination is checked
           1,                      // half B of a carcass right after its half A
           0,                      // quality chosen by the operator; no grading service
           kNull,                  // no grading service configured
           3,                      // medium finish when a grading answer carries none
           QStringLiteral("B"),    // barcode: badge, date and half
           0});                    // only the genders bought in the lot's purchase order
    p.flush();
}

// A row of PARAMETRO_BALANCA with every column; the scale fields only for a scale.
QVariantList workstationRow(int id, const QString& name, bool scale) {
    auto scaleValue = [scale](const QVariant& v) { return scale ? v : QVariant(); };
    return {id, name, kCompany,
            scaleValue(1),                               // ARMAZENA_BUFFER
            scaleValue(QStringLiteral("AEREA 3000KG")),  // BALANCA
            scaleValue(QStringLiteral("COM2")),          // PORTA
            scaleValue(150),                             // SLEEP
            scaleValue(QStringLiteral("E")),             // CARACTER_ESTAB
            scaleValue(QStringLiteral("O")),             // CARACTER_ZERADA
            scaleValue(QStringLiteral("000000")),        // MASCARA_STRING_PESO
            1, 1,                                        // stabilisation waits
            scaleValue(16), scaleValue(1), scaleValue(2),
            scaleValue(13),  // size, decimals, STX, CR
            scaleValue(4), scaleValue(2), scaleValue(3), scaleValue(2.0), scaleValue(9600),
            scaleValue(8), scaleValue(1.0), scaleValue(QStringLiteral("NENHUM")),
            scaleValue(QStringLiteral("NENHUM")),
            // Badge reader 1: a serial reader at 9600 8N1; its packets end with CR.
            QStringLiteral("COM1"), QStringLiteral("S"), kNull, QStringLiteral("\r"), 9600, 8, 1.0,
            QStringLiteral("NENHUM"), QStringLiteral("NENHUM"), 0,
            // No second reader, no pH meter.
            0, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull,  //
            0, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull,
            0,  // USA_SPOOL_IMPRESSAO_ETIQUETA
            0,  // has a serial port
            0,  // neither is a final-inspection (DIF) terminal, so the scale's weighings link
            2, QStringLiteral("LPT1"), QStringLiteral("LPT2"), 1};  // 203 dpi printers
}

void fillWorkstations(db::Database& owner, const QString& workstation) {
    RowBatch w(owner, QStringLiteral("ZELTA_PCP.PARAMETRO_BALANCA"),
               {QStringLiteral("ID_PARAMETRO_BALANCA"),
                QStringLiteral("ESTACAO"),
                QStringLiteral("CODIGO_EMPRESA"),
                QStringLiteral("ARMAZENA_BUFFER"),
                QStringLiteral("BALANCA"),
                QStringLiteral("PORTA"),
                QStringLiteral("SLEEP"),
                QStringLiteral("CARACTER_ESTAB"),
                QStringLiteral("CARACTER_ZERADA"),
                QStringLiteral("MASCARA_STRING_PESO"),
                QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA"),
                QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCAO"),
                QStringLiteral("TAMANHO_STRING"),
                QStringLiteral("NUMERO_DECIMAIS"),
                QStringLiteral("INICIO_STRING"),
                QStringLiteral("FIM_STRING"),
                QStringLiteral("POSICOES_PESO"),
                QStringLiteral("POSICOES_ESTAB"),
                QStringLiteral("QUANTIDADE_VERIFICACAO_PESO"),
                QStringLiteral("VARIACAO_VERIFICACAO_PESO"),
                QStringLiteral("BITS_SEGUNDOS"),
                QStringLiteral("BITS_DADOS"),
                QStringLiteral("BITS_PARADA"),
                QStringLiteral("PARIDADE"),
                QStringLiteral("CONTROLE_FLUXO"),
                QStringLiteral("PORTA_LEITOR"),
                QStringLiteral("TIPO_LEITOR"),
                QStringLiteral("STRING_INICIO_LEITOR"),
                QStringLiteral("STRING_FIM_LEITOR"),
                QStringLiteral("BITS_SEGUNDOS_LEITOR"),
                QStringLiteral("BITS_DADOS_LEITOR"),
                QStringLiteral("BITS_PARADA_LEITOR"),
                QStringLiteral("PARIDADE_LEITOR"),
                QStringLiteral("CONTROLE_FLUXO_LEITOR"),
                QStringLiteral("ENVIAR_FEEDBACK_LEITOR_SERIAL"),
                QStringLiteral("ATIVA_LEITOR_2"),
                QStringLiteral("PORTA_LEITOR_2"),
                QStringLiteral("TIPO_LEITOR_2"),
                QStringLiteral("STRING_INICIO_LEITOR_2"),
                QStringLiteral("STRING_FIM_LEITOR_2"),
                QStringLiteral("BITS_SEGUNDOS_LEITOR_2"),
                QStringLiteral("BITS_DADOS_LEITOR_2"),
                QStringLiteral("BITS_PARADA_LEITOR_2"),
                QStringLiteral("PARIDADE_LEITOR_2"),
                QStringLiteral("CONTROLE_FLUXO_LEITOR_2"),
                QStringLiteral("ENV_FEEDBACK_LEITOR_SERIAL_2"),
                QStringLiteral("UTILIZA_LEITOR_PH"),
                QStringLiteral("PORTA_LEITOR_PH"),
                QStringLiteral("TIPO_LEITOR_PH"),
                QStringLiteral("STRING_INICIO_LEITOR_PH"),
                QStringLiteral("STRING_FIM_LEITOR_PH"),
                QStringLiteral("BITS_SEGUNDOS_LEITOR_PH"),
                QStringLiteral("BITS_DADOS_LEITOR_PH"),
                QStringLiteral("BITS_PARADA_LEITOR_PH"),
                QStringLiteral("PARIDADE_LEITOR_PH"),
                QStringLiteral("CONTROLE_FLUXO_LEITOR_PH"),
                QStringLiteral("TAMANHO_MEDICAO_PH"),
                QStringLiteral("POSICAO_INICIO_MEDICAO_PH"),
                QStringLiteral("NUMERO_DECIMAIS_MEDICAO_PH"),
                QStringLiteral("USA_SPOOL_IMPRESSAO_ETIQUETA"),
                QStringLiteral("TERMINAL_SEM_PORTA_SERIAL"),
                QStringLiteral("TERMINAL_DIF"),
                QStringLiteral("QTDE_IMPRESSORAS_ESTACAO"),
                QStringLiteral("PORTA_IMPRESSORA_1"),
                QStringLiteral("PORTA_IMPRESSORA_2"),
                QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA")});
    w.add(workstationRow(1, workstation, false));
    if (workstation != QLatin1String(kScaleStation))
        w.add(workstationRow(2, QLatin1String(kScaleStation), true));
    w.flush();
}

}  // namespace

void fillCompany(db::Database& owner, const QString& workstation) {
    owner.exec(QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, NOME, CGC) "
                              "VALUES (:codigo, :nome, :cgc)"),
               {{QStringLiteral("codigo"), kCompany},
                {QStringLiteral("nome"), QStringLiteral("FRIGORIFICO DEMONSTRACAO LTDA")},
                {QStringLiteral("cgc"), QStringLiteral("11.222.333/0001-81")}});
    owner.exec(QStringLiteral("INSERT INTO ZELTA.CONFIG_ZELTA (TIPO_SEQUENCIA_ABATE, "
                              "CODIGO_PAIS_EMPRESA, ATIVA_LOG_AUDITORIA) "
                              "VALUES (:tipo, :pais, :log)"),
               {{QStringLiteral("tipo"), QStringLiteral("E")},
                {QStringLiteral("pais"), QStringLiteral("5860")},
                {QStringLiteral("log"), 0}});
    fillParameters(owner);
    owner.exec(QStringLiteral("INSERT INTO ZELTA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, "
                              "CODIGO_EMPRESA, DESCRICAO, UTILIZA_PLANO_ARMAZENAGEM) "
                              "VALUES (:id, :empresa, :descricao, 0)"),
               {{QStringLiteral("id"), kProductionLine},
                {QStringLiteral("empresa"), kCompany},
                {QStringLiteral("descricao"), QStringLiteral("ABATE BOVINOS")}});
    fillWorkstations(owner, workstation);

    RowBatch staff(owner, QStringLiteral("ZELTA_RH.FUNCIONARIO"),
                   {QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("NOME"),
                    QStringLiteral("USERNAME"), QStringLiteral("PERMITE_DIGIT_MANUAL_CRACHA")});
    staff.add({1, QStringLiteral("OPERADOR DA CLASSIFICACAO"), QLatin1String(kClassifier), 1});
    staff.add({2, QStringLiteral("MARTA SUPERVISORA"), QStringLiteral("SUPERVISOR"), 1});
    staff.add({3, QStringLiteral("JOAO CLASSIFICADOR"), QStringLiteral("CLASSIFICADOR"), 0});
    staff.add({4, QStringLiteral("PEDRO AUXILIAR"), QStringLiteral("AUXILIAR"), kNull});
    staff.flush();

    RowBatch partners(owner, QStringLiteral("ZELTA_VEN.ENTIDADE"),
                      {QStringLiteral("ID_ENTIDADE"), QStringLiteral("NOME"),
                       QStringLiteral("CPF_CNPJ"), QStringLiteral("RG_INSCRICAO")});
    partners.add({1, QStringLiteral("AGROPECUARIA SERRA AZUL LTDA"),
                  QStringLiteral("22.333.444/0001-05"), QStringLiteral("104.556.781.112")});
    partners.add({2, QStringLiteral("JOSE CARLOS PRADO"), QStringLiteral("123.456.789-09"),
                  QStringLiteral("28.334.556-1")});
    partners.add({3, QStringLiteral("FAZENDAS REUNIDAS VALE VERDE S/A"),
                  QStringLiteral("33.444.555/0001-81"), QStringLiteral("207.118.903.004")});
    partners.flush();

    RowBatch farms(owner, QStringLiteral("ZELTA_PEC.PROPRIEDADE_RURAL"),
                   {QStringLiteral("ID_PROPRIEDADE_RURAL"), QStringLiteral("NOME"),
                    QStringLiteral("CNPJ_PROPRIEDADE"), QStringLiteral("INSCRICAO_PRODUTOR")});
    farms.add({1, QStringLiteral("FAZENDA SERRA AZUL"), QStringLiteral("22.333.444/0002-88"),
               QStringLiteral("13.004.221-7")});
    farms.add({2, QStringLiteral("SITIO BOA ESPERANCA"), kNull, QStringLiteral("13.117.640-2")});
    farms.add({3, QStringLiteral("FAZENDA VALE VERDE"), QStringLiteral("33.444.555/0003-43"),
               QStringLiteral("13.250.918-5")});
    farms.flush();
}

}  // namespace demo
