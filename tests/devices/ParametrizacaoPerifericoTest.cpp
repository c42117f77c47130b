/*
 * Checks how a workstation's PARAMETRO_BALANCA row becomes a TParametrizacaoPeriferico, and what
 * the reader port does when there is no row. Each database test inserts rows with insertRow, reads
 * them back with read and compares the record, either whole or one converted field at a time. The
 * last test carries a cleared record on into AbrePortaLeitor, with a stored port file and a
 * pseudo-terminal in place of the device. The whole suite runs once for each database backend.
 */
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "SessionPlantTest.h"
#include "devices/ParametrizacaoPeriferico.h"
#include "devices/PortSettingsStore.h"
#include "devices/ReaderPort.h"
#include "devices/RotinasPorta.h"
#include "tools/pty/PseudoTerminal.h"

namespace {

// The record as lines "Field=value", so a failing comparison names the field.
std::vector<std::string> describe(const TParametrizacaoPeriferico& p) {
    // Lines follow the order of the FIELD list, so two descriptions can be compared position by
    // position.
    std::vector<std::string> out;
    const auto add = [&out](const char* name, const QVariant& v) {
        out.push_back(std::string(name) + "=" + v.toString().toStdString());
    };
// The one token gives both the label and the member read, so a label cannot drift from its value.
// A field added to the record needs a line here to be named in a failure.
#define FIELD(f) add(#f, QVariant::fromValue(p.f))
    FIELD(Parametrizado);
    FIELD(ArmazenaBuffer);
    FIELD(Balanca);
    FIELD(PortaComunicacao);
    FIELD(TempoEspera);
    FIELD(CaracterEstab);
    FIELD(CaracterOsc);
    FIELD(MascaraStringPeso);
    FIELD(UtilizaEstabilizacaoBalanca);
    FIELD(UtilizaEstabilizacaoBalancao);
    FIELD(TamanhoString);
    FIELD(NumeroDecimais);
    FIELD(CaracterInicio);
    FIELD(CaracterFim);
    FIELD(PosicoesInicioPeso);
    FIELD(PosicoesInicioEstab);
    FIELD(QuantidadeVerificacaoPeso);
    FIELD(VariacaoVerificacaoPeso);
    FIELD(BitsSegundos);
    FIELD(BitsDados);
    FIELD(BitsParada);
    FIELD(Paridade);
    FIELD(ControleFluxo);
    // The reader fields come in three sets: without a suffix, with 2 and with PH. A column read
    // into the wrong set therefore shows up under that set's own label.
    FIELD(PortaComunicacaoLeitor);
    FIELD(TipoLeitor);
    FIELD(StringInicioLeitor);
    FIELD(StringFimLeitor);
    FIELD(BitsSegundosLeitor);
    FIELD(BitsDadosLeitor);
    FIELD(BitsParadaLeitor);
    FIELD(ParidadeLeitor);
    FIELD(ControleFluxoLeitor);
    FIELD(EnviarFeedBackLeitorSerial);
    FIELD(AtivaLeitor2);
    FIELD(PortaComunicacaoLeitor2);
    FIELD(TipoLeitor2);
    FIELD(StringInicioLeitor2);
    FIELD(StringFimLeitor2);
    FIELD(BitsSegundosLeitor2);
    FIELD(BitsDadosLeitor2);
    FIELD(BitsParadaLeitor2);
    FIELD(ParidadeLeitor2);
    FIELD(ControleFluxoLeitor2);
    FIELD(EnviarFeedBackLeitorSerial2);
    FIELD(TerminalPossuiLeitorPH);
    FIELD(PortaComunicacaoLeitorPH);
    FIELD(TipoLeitorPH);
    FIELD(StringInicioLeitorPH);
    FIELD(StringFimLeitorPH);
    FIELD(BitsSegundosLeitorPH);
    FIELD(BitsDadosLeitorPH);
    FIELD(BitsParadaLeitorPH);
    FIELD(ParidadeLeitorPH);
    FIELD(ControleFluxoLeitorPH);
    FIELD(TamanhoMedicaoPH);
    FIELD(PosicaoInicioMedicaoPH);
    FIELD(NumeroDecimaisMedicaoPH);
    FIELD(UsaSpoolImpressaoEtiqueta);
    FIELD(TerminalSemPortaSerial);
    FIELD(terminalDIF);
#undef FIELD
    return out;
}

// Holds the database helpers. Rows are written through the plant's owner connection, and read()
// goes through the function under test, so the insertion does not depend on the code being
// checked.
class ParametrizacaoPerifericoTest : public SessionPlantTest {
  protected:
    // One PARAMETRO_BALANCA row; columns not named stay null.
    void insertRow(const QString& estacao, int empresa, const QVariantMap& columns) {
        QStringList names{QStringLiteral("ID_PARAMETRO_BALANCA"), QStringLiteral("ESTACAO"),
                          QStringLiteral("CODIGO_EMPRESA")};
        // The three key columns take binds c0 to c2. The id is counted up before use, so the first
        // row of a test gets 1 and several rows in one test do not collide.
        QVariantMap binds{{QStringLiteral("c0"), ++lastId_},
                          {QStringLiteral("c1"), estacao},
                          {QStringLiteral("c2"), empresa}};
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            // The bind is numbered before its column name is appended, so number and list position
            // agree: with the three key columns in place, a first extra column is bound as c3 and
            // then lands at index 3. Swapping the two steps would shift every extra value by one.
            binds.insert(QStringLiteral("c%1").arg(names.size()), it.value());
            names << it.key();
        }
        QStringList placeholders;
        // Rebuilds the same numbers from the positions: one extra column gives :c0, :c1, :c2, :c3.
        for (qsizetype i = 0; i < names.size(); ++i)
            placeholders << QStringLiteral(":c%1").arg(i);
        // Only column names and placeholders enter the statement text. Values travel as binds, so
        // control characters such as \x02 and workstation names made of digits arrive as they are.
        plant().owner().exec(
            QStringLiteral("INSERT INTO ZELTA_PCP.PARAMETRO_BALANCA (%1) "
                           "VALUES (%2)")
                .arg(names.join(QLatin1String(", ")), placeholders.join(QLatin1String(", "))),
            binds);
    }
    // The workstation comes first here, while LeParametrizacaoPeriferico takes the company first.
    TParametrizacaoPeriferico read(const QString& estacao, int empresa = 1) {
        return LeParametrizacaoPeriferico(c(), empresa, estacao);
    }

  private:
    // Googletest builds a new fixture for each test, so the count starts over every time.
    int lastId_ = 0;
};

// A row is found by workstation and company together. The only row belongs to company 2, so a read
// for company 1 must not pick up its COM3.
TEST_P(ParametrizacaoPerifericoTest, AWorkstationWithoutARowGetsTheClearedRecord) {
    insertRow(QStringLiteral("BALANCA-02"), 2, {{QStringLiteral("PORTA_LEITOR"), "COM3"}});
    // Same name, another company: not this workstation's row.
    const TParametrizacaoPeriferico p = read(QStringLiteral("BALANCA-02"), 1);
    EXPECT_FALSE(p.Parametrizado);
    // The cleared record is not all zeros: both of these flags start at 1. A found row whose
    // column is null gives 0 for UtilizaEstabilizacaoBalanca instead, so the two states must be
    // kept apart.
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 1);
    EXPECT_TRUE(p.PortaComunicacaoLeitor.isEmpty());
    EXPECT_TRUE(p.TipoLeitor.isEmpty());
    EXPECT_EQ(p.BitsSegundosLeitor, 0);
    EXPECT_EQ(p.BitsParadaLeitor, 0.0);
    // Parity differs in the same way: none in the cleared record, but space when a row exists and
    // its column is null.
    EXPECT_EQ(p.ParidadeLeitor, ppNenhum);
    EXPECT_EQ(p.ControleFluxoLeitor, cfNenhum);
    EXPECT_EQ(p.TerminalSemPortaSerial, 0);
    EXPECT_FALSE(p.ArmazenaBuffer);

    // Proves that the row is there, so the first read missed it because of the company and not
    // because of a failed insertion.
    EXPECT_TRUE(read(QStringLiteral("BALANCA-02"), 2).Parametrizado);
}

TEST_P(ParametrizacaoPerifericoTest, EveryColumnReachesItsField) {
    // Similar columns get different values where they can, such as com3, com4 and com5 for the
    // three reader ports, so that a mix-up between them cannot pass. Several values are also
    // spelled so that they have to be converted on the way in.
    insertRow(QStringLiteral("CLASSIF-01"), 1,
              {
                  {"ARMAZENA_BUFFER", 1},
                  {"BALANCA", "toledo 9091"},
                  {"PORTA", "com2"},
                  {"SLEEP", 150},
                  {"CARACTER_ESTAB", "EST"},
                  {"CARACTER_ZERADA", "Z"},
                  {"MASCARA_STRING_PESO", "#####0.0"},
                  {"UTILIZA_ESTABILIZACAO_BALANCA", 0},
                  {"UTILIZA_ESTABILIZACAO_BALANCAO", 2},
                  {"TAMANHO_STRING", 17},
                  {"NUMERO_DECIMAIS", 3},
                  {"INICIO_STRING", 2},
                  {"FIM_STRING", 13},
                  {"POSICOES_PESO", 4},
                  {"POSICOES_ESTAB", 1},
                  {"QUANTIDADE_VERIFICACAO_PESO", 5},
                  {"VARIACAO_VERIFICACAO_PESO", 2.6},
                  {"BITS_SEGUNDOS", 4800},
                  {"BITS_DADOS", 7},
                  {"BITS_PARADA", 1.5},
                  {"PARIDADE", "par"},
                  {"CONTROLE_FLUXO", "software"},
                  {"PORTA_LEITOR", "com3"},
                  {"TIPO_LEITOR", "S"},
                  {"STRING_INICIO_LEITOR", "\x02"},
                  {"STRING_FIM_LEITOR", "\r\n"},
                  {"BITS_SEGUNDOS_LEITOR", 9600},
                  {"BITS_DADOS_LEITOR", 8},
                  {"BITS_PARADA_LEITOR", 1},
                  {"PARIDADE_LEITOR", "ímpar"},
                  {"CONTROLE_FLUXO_LEITOR", "HARDWARE"},
                  {"ENVIAR_FEEDBACK_LEITOR_SERIAL", 1},
                  {"ATIVA_LEITOR_2", 1},
                  {"PORTA_LEITOR_2", "com4"},
                  {"TIPO_LEITOR_2", "L"},
                  {"STRING_INICIO_LEITOR_2", "<"},
                  {"STRING_FIM_LEITOR_2", ">"},
                  {"BITS_SEGUNDOS_LEITOR_2", 19200},
                  {"BITS_DADOS_LEITOR_2", 6},
                  {"BITS_PARADA_LEITOR_2", 2},
                  {"PARIDADE_LEITOR_2", "Marca"},
                  {"CONTROLE_FLUXO_LEITOR_2", "Nenhum"},
                  {"ENV_FEEDBACK_LEITOR_SERIAL_2", 2},
                  {"UTILIZA_LEITOR_PH", 1},
                  {"PORTA_LEITOR_PH", "com5"},
                  {"TIPO_LEITOR_PH", "P"},
                  {"STRING_INICIO_LEITOR_PH", "["},
                  {"STRING_FIM_LEITOR_PH", "]"},
                  {"BITS_SEGUNDOS_LEITOR_PH", 2400},
                  {"BITS_DADOS_LEITOR_PH", 5},
                  {"BITS_PARADA_LEITOR_PH", 1.5},
                  {"PARIDADE_LEITOR_PH", "NENHUM"},
                  {"CONTROLE_FLUXO_LEITOR_PH", "SOFTWARE"},
                  {"TAMANHO_MEDICAO_PH", 6},
                  {"POSICAO_INICIO_MEDICAO_PH", 3},
                  {"NUMERO_DECIMAIS_MEDICAO_PH", 2},
                  {"USA_SPOOL_IMPRESSAO_ETIQUETA", 1},
                  {"TERMINAL_SEM_PORTA_SERIAL", 1},
                  {"TERMINAL_DIF", 1},
                  {"QTDE_IMPRESSORAS_ESTACAO", 2},
                  {"PORTA_IMPRESSORA_1", "LPT1"},
                  {"RESOLUCAO_IMPRESSORA_ZEBRA", 2},
              });

    // Written out by hand rather than derived from the row, so each conversion is stated. The
    // printer count, printer port and resolution columns of the row have no counterpart here.
    TParametrizacaoPeriferico e;
    e.Parametrizado = true;
    e.ArmazenaBuffer = true;
    // The scale name is upper-cased, as the port names are, while the reader types are kept as
    // written.
    e.Balanca = QStringLiteral("TOLEDO 9091");
    e.PortaComunicacao = QStringLiteral("COM2");
    e.TempoEspera = 150;
    // Only the first character of "EST" is kept.
    e.CaracterEstab = QStringLiteral("E");
    // This field is filled from CARACTER_ZERADA; the two names do not match.
    e.CaracterOsc = QStringLiteral("Z");
    e.MascaraStringPeso = QStringLiteral("#####0.0");
    e.UtilizaEstabilizacaoBalanca = 0;
    e.UtilizaEstabilizacaoBalancao = 2;
    e.TamanhoString = 17;
    e.NumeroDecimais = 3;
    // INICIO_STRING and FIM_STRING hold numbers, unlike the STRING_INICIO and STRING_FIM columns
    // of the readers, which hold the text itself.
    e.CaracterInicio = 2;
    e.CaracterFim = 13;
    e.PosicoesInicioPeso = 4;
    e.PosicoesInicioEstab = 1;
    e.QuantidadeVerificacaoPeso = 5;
    // The row's 2.6 is rounded to a whole number, although the stop bits keep their fraction: 1.5
    // stays 1.5.
    e.VariacaoVerificacaoPeso = 3;
    e.BitsSegundos = 4800;
    e.BitsDados = 7;
    e.BitsParada = 1.5;
    // Parity and flow control words match in any case, so "par" and "software" are recognised.
    e.Paridade = ppPar;
    e.ControleFluxo = cfSoftware;
    e.PortaComunicacaoLeitor = QStringLiteral("COM3");
    e.TipoLeitor = QStringLiteral("S");
    // Control characters must come back untouched, neither trimmed nor escaped; the \r\n below
    // would be lost to a trim.
    e.StringInicioLeitor = QStringLiteral("\x02");
    e.StringFimLeitor = QStringLiteral("\r\n");
    e.BitsSegundosLeitor = 9600;
    e.BitsDadosLeitor = 8;
    e.BitsParadaLeitor = 1;
    e.ParidadeLeitor = ppImpar;
    e.ControleFluxoLeitor = cfHardware;
    e.EnviarFeedBackLeitorSerial = 1;
    e.AtivaLeitor2 = 1;
    e.PortaComunicacaoLeitor2 = QStringLiteral("COM4");
    e.TipoLeitor2 = QStringLiteral("L");
    e.StringInicioLeitor2 = QStringLiteral("<");
    e.StringFimLeitor2 = QStringLiteral(">");
    e.BitsSegundosLeitor2 = 19200;
    e.BitsDadosLeitor2 = 6;
    e.BitsParadaLeitor2 = 2;
    e.ParidadeLeitor2 = ppMarca;
    e.ControleFluxoLeitor2 = cfNenhum;
    // The 2 has to survive as a number, so this field cannot be reduced to a yes or no.
    e.EnviarFeedBackLeitorSerial2 = 2;
    // Filled from UTILIZA_LEITOR_PH.
    e.TerminalPossuiLeitorPH = 1;
    e.PortaComunicacaoLeitorPH = QStringLiteral("COM5");
    e.TipoLeitorPH = QStringLiteral("P");
    e.StringInicioLeitorPH = QStringLiteral("[");
    e.StringFimLeitorPH = QStringLiteral("]");
    e.BitsSegundosLeitorPH = 2400;
    e.BitsDadosLeitorPH = 5;
    e.BitsParadaLeitorPH = 1.5;
    e.ParidadeLeitorPH = ppNenhum;
    e.ControleFluxoLeitorPH = cfSoftware;
    e.TamanhoMedicaoPH = 6;
    e.PosicaoInicioMedicaoPH = 3;
    e.NumeroDecimaisMedicaoPH = 2;
    // A true or false field, whereas the two below it keep the column's number.
    e.UsaSpoolImpressaoEtiqueta = true;
    e.TerminalSemPortaSerial = 1;
    e.terminalDIF = 1;

    const TParametrizacaoPeriferico p = read(QStringLiteral("CLASSIF-01"));
    // The text comparison names the field that differs. The record's own equality is asked as
    // well, since a field absent from the FIELD list would escape the first check.
    EXPECT_EQ(describe(p), describe(e));
    EXPECT_TRUE(p == e);
}

// One column is set per case and one result is looked at, so the cases show the fallback rules
// that a fully filled row cannot.
TEST_P(ParametrizacaoPerifericoTest, ReaderColumnsConvertAsTheRowSpellsThem) {
    struct Case {
        const char* what;
        QVariantMap columns;
        std::function<bool(const TParametrizacaoPeriferico&)> holds;
    };
    using P = const TParametrizacaoPeriferico&;
    // The fallbacks differ: an unknown, empty or null parity becomes space, while an unknown or
    // null flow control becomes none. "IMPAR" without its accent counts as unknown. The variation
    // of 2.5 must give 3, which rounding halves to the even number would turn into 2.
    std::vector<Case> cases = {
        {"lower-case accented odd",
         {{"PARIDADE_LEITOR", "ímpar"}},
         [](P p) { return p.ParidadeLeitor == ppImpar; }},
        {"upper-case odd",
         {{"PARIDADE_LEITOR", "ÍMPAR"}},
         [](P p) { return p.ParidadeLeitor == ppImpar; }},
        {"odd without its accent is not odd",
         {{"PARIDADE_LEITOR", "IMPAR"}},
         [](P p) { return p.ParidadeLeitor == ppEspaco; }},
        {"even", {{"PARIDADE_LEITOR", "Par"}}, [](P p) { return p.ParidadeLeitor == ppPar; }},
        {"none", {{"PARIDADE_LEITOR", "nenhum"}}, [](P p) { return p.ParidadeLeitor == ppNenhum; }},
        {"empty parity is space",
         {{"PARIDADE_LEITOR", ""}},
         [](P p) { return p.ParidadeLeitor == ppEspaco; }},
        {"hardware flow",
         {{"CONTROLE_FLUXO_LEITOR", "HARDWARE"}},
         [](P p) { return p.ControleFluxoLeitor == cfHardware; }},
        {"unknown flow is none",
         {{"CONTROLE_FLUXO_LEITOR", "RTS"}},
         [](P p) { return p.ControleFluxoLeitor == cfNenhum; }},
        {"port names upper-cased",
         {{"PORTA_LEITOR", "com3"}},
         [](P p) { return p.PortaComunicacaoLeitor == QStringLiteral("COM3"); }},
        {"reader type kept as written",
         {{"TIPO_LEITOR", "s"}},
         [](P p) { return p.TipoLeitor == QStringLiteral("s"); }},
        {"null columns of a found row",
         {},
         [](P p) {
             // Null columns of a found row do not fall back to the cleared record, in which parity
             // is none and the stabilisation flag is 1.
             return p.ParidadeLeitor == ppEspaco && p.ControleFluxoLeitor == cfNenhum &&
                    p.BitsParadaLeitor == 0.0 && p.UtilizaEstabilizacaoBalanca == 0 &&
                    !p.UsaSpoolImpressaoEtiqueta;
         }},
        {"only a one is true", {{"ARMAZENA_BUFFER", 2}}, [](P p) { return !p.ArmazenaBuffer; }},
        {"weight variation rounded to a whole number",
         {{"VARIACAO_VERIFICACAO_PESO", 2.5}},
         [](P p) { return p.VariacaoVerificacaoPeso == 3.0; }},
    };
    // Found by fuzzing: a variation beyond int's range wrapped to a negative number. Only
    // SQLite's column holds one; PostgreSQL's numeric(12,3) refuses it.
    if (plant().backend() == TestBackend::Sqlite)
        cases.push_back({"weight variation beyond int's range",
                         {{"VARIACAO_VERIFICACAO_PESO", 3.0e9}},
                         [](P p) { return p.VariacaoVerificacaoPeso == 3.0e9; }});
    int n = 0;
    for (const Case& k : cases) {
        // A name of digits: it must be bound as text to find its row.
        const QString estacao = QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'));
        // Each case gets its own workstation, "0001", "0002" and so on, so all the rows can stay
        // in the table and each read still finds just its own.
        insertRow(estacao, 1, k.columns);
        const TParametrizacaoPeriferico p = read(estacao);
        EXPECT_TRUE(p.Parametrizado) << k.what;
        EXPECT_TRUE(k.holds(p)) << k.what;
    }
}

// The station's start-up for a workstation the plant has not set up: the reader opens where
// "PORT.INI" says, with its settings.
TEST_P(ParametrizacaoPerifericoTest, WithoutARowTheReaderOpensOnThePortStoredInPortIni) {
    // Declared before the port, so it is destroyed after it and the line stays up for as long as
    // the port is open.
    devices::PseudoTerminal line;
    const ScopedEnv com4("ZELTA_PORTA_COM4", line.slavePath());
    QTemporaryDir folder;
    PortSettings stored;
    stored.name = QStringLiteral("COM4");
    stored.baudRate = 19200;
    stored.parity = QSerialPort::EvenParity;
    // The file is saved under its full path, while AbrePortaLeitor below gets only the folder and
    // finds PORT.INI in it.
    ASSERT_TRUE(savePortSettings(stored, folder.filePath(QStringLiteral("PORT.INI"))));

    const TParametrizacaoPeriferico p = read(QStringLiteral("SEM-CADASTRO"));
    ASSERT_FALSE(p.Parametrizado);
    ReaderPort port;
    // Connected before the port is opened, so nothing the opening reports is missed.
    ReaderLog log(port);
    RecordingWarnings warnings;
    ASSERT_TRUE(AbrePortaLeitor(&port, p, warnings, folder.path()));
    EXPECT_TRUE(warnings.texts.isEmpty());
    // Covers the settings not assigned above too: those must come back with the defaults that were
    // saved.
    EXPECT_EQ(port.settings(), stored);

    // The carriage return ends the packet and is not part of what the log records.
    ASSERT_TRUE(writeToLine(line, "0012250520241A\r"));
    ASSERT_TRUE(waitUntil([&] { return !log.packets.isEmpty(); }));
    EXPECT_EQ(log.packets, QStringList{QStringLiteral("0012250520241A")});
}

// Tests written with TEST_P run only once they are instantiated. The case meant for SQLite alone
// is chosen at run time from the plant's backend.
INSTANTIATE_ON_BOTH_BACKENDS(ParametrizacaoPerifericoTest);

}  // namespace
