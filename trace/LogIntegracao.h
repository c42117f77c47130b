#pragma once
// The integration log: one entry in ZELTA_MAT.INTEGRACAO_LOG for every request attempt to an
// external API, written through the suite's routine from the request text and the answer alone.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {
class Database;
}

namespace trace {

inline constexpr const char* kSituacaoExecutada = "Executada";
inline constexpr const char* kSituacaoFalha = "Falha na Execução";

// Which request an entry records.
struct OrigemLog {
    qlonglong idIntegracaoRecurso = 0;  // ULTIMOIDINTEGRACAO of the request's resource lookup
    QString identificador;              // the record the request sent
    bool codigoDeBarras = false;        // a barcode request, whose success is written in words
};

// The entry of a barcode request: identified by the sequence, side and lot texts the request
// names them with (" Banda: A", " Lote: 1001"), in the order sequence, side, lot.
OrigemLog origemCodigoDeBarras(qlonglong idIntegracaoRecurso, const QString& seqCodBarras,
                               const QString& bandaCodBarras, const QString& loteCodBarras);

// The eight values of an entry, as the suite's routine takes them.
struct EntradaLog {
    qlonglong idIntegracaoRecurso = 0;
    QString datahora;  // the workstation's time, "dd/mm/yyyy  hh:mm:ss"
    QString identificador;
    qlonglong chave = 0;
    QString situacao;
    QString jsonEnvio;
    QVariant jsonRetorno;  // the answer when it is a JSON object, else a null text
    QString mensagemRetorno;
};

// The entry for a request and its answer. The situation is "Falha na Execução" when the answer
// says so: a traceability answer with "success" false (or "false"), an IA answer whose "code"
// is not false, or the local failure text (MontaJSONErro), also in the unescaped form older
// entries have, whose message may have broken its JSON.
// Any other answer came with a success status, so the request counts as "Executada".
EntradaLog montaEntradaLog(const OrigemLog& origem, const QString& envio, const QString& retorno,
                           const QDateTime& agora);

// Writes the entry on connection, unless the answer is blank. Never throws; false when nothing
// was written (blank answer or a database refusal). Runs in the connection's current
// transaction mode: the client logs after the station's transaction has ended, since on
// PostgreSQL a refused write would leave an open transaction failed.
bool GravaLogIntegracao(db::Database& connection, const OrigemLog& origem, const QString& envio,
                        const QString& retorno) noexcept;

}  // namespace trace
