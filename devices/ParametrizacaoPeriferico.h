#pragma once
// The workstation's devices as its ZELTA_PCP.PARAMETRO_BALANCA row describes them: scale, two
// badge readers, pH meter, printers. The final-classification station uses the first reader
// and the terminal flags; the rest is carried for the weighing station and later devices.

#include <QString>

namespace db {
class Database;
}

enum TParidadePeriferico { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo { cfNenhum, cfHardware, cfSoftware };

struct TParametrizacaoPeriferico {
    bool Parametrizado = false;

    // Scale.
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString PortaComunicacao;
    int TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    int UtilizaEstabilizacaoBalanca = 1;
    int UtilizaEstabilizacaoBalancao = 1;
    int TamanhoString = 0;
    int NumeroDecimais = 0;
    int CaracterInicio = 0;
    int CaracterFim = 0;
    int PosicoesInicioPeso = 0;
    int PosicoesInicioEstab = 0;
    int QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    int BitsSegundos = 0;
    int BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;

    // Badge reader 1.
    QString PortaComunicacaoLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    int BitsSegundosLeitor = 0;
    int BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;
    int EnviarFeedBackLeitorSerial = 0;

    // Badge reader 2.
    int AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    int BitsSegundosLeitor2 = 0;
    int BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    int EnviarFeedBackLeitorSerial2 = 0;

    // pH meter.
    int TerminalPossuiLeitorPH = 0;
    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    int BitsSegundosLeitorPH = 0;
    int BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    int TamanhoMedicaoPH = 0;
    int PosicaoInicioMedicaoPH = 0;
    int NumeroDecimaisMedicaoPH = 0;

    // Terminal.
    bool UsaSpoolImpressaoEtiqueta = false;
    int TerminalSemPortaSerial = 0;
    int terminalDIF = 0;

    bool operator==(const TParametrizacaoPeriferico&) const = default;
};

// Parity and flow control as the row spells them ("NENHUM", "PAR", "ÍMPAR", "MARCA";
// "NENHUM", "HARDWARE", "SOFTWARE"), in any case. Unknown parity text means space parity;
// unknown flow text means none.
TParidadePeriferico paridadeDoTexto(const QString& texto);
TControleFluxo controleFluxoDoTexto(const QString& texto);

// The row of the workstation for the company; without one, the cleared record with
// Parametrizado false. Database errors reach the caller as db::DbError.
TParametrizacaoPeriferico LeParametrizacaoPeriferico(db::Database& db, int codigoEmpresa,
                                                     const QString& nomeEstacao);
