/*
 * Loads one workstation's PARAMETRO_BALANCA row into a plain record, turning parity and
 * flow-control words into enums and copying the rest column by column. Columns are looked up by
 * name, so their order in the table does not matter. Device flags are only copied: a device's
 * fields are filled even when its flag is off.
 */
#include "ParametrizacaoPeriferico.h"

#include <cmath>

#include <QtMath>

#include "db/NamedRow.h"
#include "db/Query.h"

namespace {

// The row's text upper-cased the way the plant's tools write it, so "ímpar" and "ÍMPAR" meet;
// composed form, so an accent typed as a combining mark compares equal too.
QString comparable(const QString& texto) {
    // Composing comes first: "i" followed by a combining acute becomes "í", which then upper-cases
    // to the single "Í" the comparison expects. Blanks are not trimmed, so "PAR " does not match
    // "PAR".
    return texto.normalized(QString::NormalizationForm_C).toUpper();
}

}  // namespace

TParidadePeriferico paridadeDoTexto(const QString& texto) {
    const QString t = comparable(texto);
    if (t == QLatin1String("NENHUM"))
        return ppNenhum;
    if (t == QLatin1String("PAR"))
        return ppPar;
    // QStringLiteral here because QLatin1String would read the two UTF-8 bytes of "Í" as two
    // characters and never match.
    if (t == QStringLiteral("ÍMPAR"))
        return ppImpar;
    if (t == QLatin1String("MARCA"))
        return ppMarca;
    // An empty text ends up here too, although a record without a row keeps ppNenhum.
    return ppEspaco;
}

TControleFluxo controleFluxoDoTexto(const QString& texto) {
    const QString t = comparable(texto);
    if (t == QLatin1String("HARDWARE"))
        return cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return cfSoftware;
    return cfNenhum;
}

TParametrizacaoPeriferico LeParametrizacaoPeriferico(db::Database& db, int codigoEmpresa,
                                                     const QString& nomeEstacao) {
    TParametrizacaoPeriferico p;
    db::Query q(db);
    q.prepare(
        QStringLiteral("SELECT /*RotinasBalanca*/ * FROM ZELTA_PCP.PARAMETRO_BALANCA "
                       "WHERE estacao = :nomeEstacao AND codigo_empresa = :codigoEmpresa"));
    q.bind(QStringLiteral("nomeEstacao"), nomeEstacao);
    q.bind(QStringLiteral("codigoEmpresa"), codigoEmpresa);
    q.exec();
    // No row is not an error: the record goes back with its defaults, where the two stabilisation
    // fields are 1 rather than 0. If several rows match, only the first one returned is used, and
    // the query sets no order.
    if (!q.next())
        return p;

    const db::NamedRow r(q);
    p.Parametrizado = true;

    p.ArmazenaBuffer = r.isOne("ARMAZENA_BUFFER");
    p.Balanca = r.upper("BALANCA");
    p.PortaComunicacao = r.upper("PORTA");
    p.TempoEspera = r.integer("SLEEP");
    // One character at most is kept: "ST" becomes "S" and an empty text stays empty.
    p.CaracterEstab = r.text("CARACTER_ESTAB").left(1);
    p.CaracterOsc = r.text("CARACTER_ZERADA").left(1);
    p.MascaraStringPeso = r.text("MASCARA_STRING_PESO");
    p.UtilizaEstabilizacaoBalanca = r.integer("UTILIZA_ESTABILIZACAO_BALANCA");
    p.UtilizaEstabilizacaoBalancao = r.integer("UTILIZA_ESTABILIZACAO_BALANCAO");
    p.TamanhoString = r.integer("TAMANHO_STRING");
    p.NumeroDecimais = r.integer("NUMERO_DECIMAIS");
    // The scale's start and end are read as numbers, whereas the readers and the pH meter have
    // strings for theirs.
    p.CaracterInicio = r.integer("INICIO_STRING");
    p.CaracterFim = r.integer("FIM_STRING");
    p.PosicoesInicioPeso = r.integer("POSICOES_PESO");
    p.PosicoesInicioEstab = r.integer("POSICOES_ESTAB");
    p.QuantidadeVerificacaoPeso = r.integer("QUANTIDADE_VERIFICACAO_PESO");
    // A float field filled from the column as a whole number: the scale compares whole units.
    // std::round, not qRound: a value beyond int's range must not wrap to a negative one.
    const double variacao = r.real("VARIACAO_VERIFICACAO_PESO");
    // Halves round away from zero, so 2.5 becomes 3; a NaN or infinity becomes 0.
    p.VariacaoVerificacaoPeso = std::isfinite(variacao) ? std::round(variacao) : 0;
    p.BitsSegundos = r.integer("BITS_SEGUNDOS");
    p.BitsDados = r.integer("BITS_DADOS");
    // A real number, since serial lines also use 1.5 stop bits.
    p.BitsParada = r.real("BITS_PARADA");
    p.Paridade = paridadeDoTexto(r.text("PARIDADE"));
    p.ControleFluxo = controleFluxoDoTexto(r.text("CONTROLE_FLUXO"));

    p.PortaComunicacaoLeitor = r.upper("PORTA_LEITOR");
    p.TipoLeitor = r.text("TIPO_LEITOR");
    p.StringInicioLeitor = r.text("STRING_INICIO_LEITOR");
    p.StringFimLeitor = r.text("STRING_FIM_LEITOR");
    p.BitsSegundosLeitor = r.integer("BITS_SEGUNDOS_LEITOR");
    p.BitsDadosLeitor = r.integer("BITS_DADOS_LEITOR");
    p.BitsParadaLeitor = r.real("BITS_PARADA_LEITOR");
    p.ParidadeLeitor = paridadeDoTexto(r.text("PARIDADE_LEITOR"));
    p.ControleFluxoLeitor = controleFluxoDoTexto(r.text("CONTROLE_FLUXO_LEITOR"));
    p.EnviarFeedBackLeitorSerial = r.integer("ENVIAR_FEEDBACK_LEITOR_SERIAL");

    p.AtivaLeitor2 = r.integer("ATIVA_LEITOR_2");
    p.PortaComunicacaoLeitor2 = r.upper("PORTA_LEITOR_2");
    p.TipoLeitor2 = r.text("TIPO_LEITOR_2");
    p.StringInicioLeitor2 = r.text("STRING_INICIO_LEITOR_2");
    p.StringFimLeitor2 = r.text("STRING_FIM_LEITOR_2");
    p.BitsSegundosLeitor2 = r.integer("BITS_SEGUNDOS_LEITOR_2");
    p.BitsDadosLeitor2 = r.integer("BITS_DADOS_LEITOR_2");
    p.BitsParadaLeitor2 = r.real("BITS_PARADA_LEITOR_2");
    p.ParidadeLeitor2 = paridadeDoTexto(r.text("PARIDADE_LEITOR_2"));
    p.ControleFluxoLeitor2 = controleFluxoDoTexto(r.text("CONTROLE_FLUXO_LEITOR_2"));
    // This column shortens ENVIAR to ENV, so reader 1's column name plus "_2" would not match it.
    p.EnviarFeedBackLeitorSerial2 = r.integer("ENV_FEEDBACK_LEITOR_SERIAL_2");

    p.TerminalPossuiLeitorPH = r.integer("UTILIZA_LEITOR_PH");
    p.PortaComunicacaoLeitorPH = r.upper("PORTA_LEITOR_PH");
    p.TipoLeitorPH = r.text("TIPO_LEITOR_PH");
    p.StringInicioLeitorPH = r.text("STRING_INICIO_LEITOR_PH");
    p.StringFimLeitorPH = r.text("STRING_FIM_LEITOR_PH");
    p.BitsSegundosLeitorPH = r.integer("BITS_SEGUNDOS_LEITOR_PH");
    p.BitsDadosLeitorPH = r.integer("BITS_DADOS_LEITOR_PH");
    p.BitsParadaLeitorPH = r.real("BITS_PARADA_LEITOR_PH");
    p.ParidadeLeitorPH = paridadeDoTexto(r.text("PARIDADE_LEITOR_PH"));
    p.ControleFluxoLeitorPH = controleFluxoDoTexto(r.text("CONTROLE_FLUXO_LEITOR_PH"));
    p.TamanhoMedicaoPH = r.integer("TAMANHO_MEDICAO_PH");
    p.PosicaoInicioMedicaoPH = r.integer("POSICAO_INICIO_MEDICAO_PH");
    p.NumeroDecimaisMedicaoPH = r.integer("NUMERO_DECIMAIS_MEDICAO_PH");

    p.UsaSpoolImpressaoEtiqueta = r.isOne("USA_SPOOL_IMPRESSAO_ETIQUETA");
    p.TerminalSemPortaSerial = r.integer("TERMINAL_SEM_PORTA_SERIAL");
    p.terminalDIF = r.integer("TERMINAL_DIF");
    // A field added to the record needs a line above or it keeps its default; the defaulted
    // operator== compares it without further change.
    return p;
}
