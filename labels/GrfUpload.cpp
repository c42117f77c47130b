#include "GrfUpload.h"

#include <exception>
#include <memory>

#include "LabelError.h"
#include "PrinterChannels.h"

namespace labels {

namespace {

const QString kFalhou = QStringLiteral("Falhou");

// A generic text driver cannot carry printer language.
bool isGeneric(const QString& porta) {
    return porta.trimmed().compare(QLatin1String("GENERIC"), Qt::CaseInsensitive) == 0;
}

// Graphics go through the default printer for PRN too: on the plant's workstations PRN is the
// Windows printer, unlike label output, where it is the device name.
QString channelName(const QString& porta) {
    const QString name = porta.trimmed();
    if (name.compare(QLatin1String("PRN"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("TSPRN"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("TSPRN");
    return name;
}

QString messageOf(const std::exception& e) {
    if (const auto* app = dynamic_cast<const AppError*>(&e))
        return app->message();
    return QString::fromLocal8Bit(e.what());
}

// The port could not be opened or created: the operator's words for it, with the reason.
class AccessDenied final : public std::exception {
  public:
    explicit AccessDenied(QString reason) : reason_(std::move(reason)) {}
    const QString& reason() const { return reason_; }
    const char* what() const noexcept override { return "acesso negado"; }

  private:
    QString reason_;
};

}  // namespace

GrfUpload::GrfUpload(db::Database& db, const PrinterChannels& impressoras, QList<GrfFile> arquivos,
                     QString porta, QString estacao)
    : db_(db),
      impressoras_(impressoras),
      arquivos_(std::move(arquivos)),
      porta_(std::move(porta)),
      estacao_(std::move(estacao)) {}

void GrfUpload::marcar(int row, bool selecionado) {
    if (row >= 0 && row < arquivos_.size())
        arquivos_[row].selecionado = selecionado;
}

void GrfUpload::sendOne(const QByteArray& contents) {
    std::unique_ptr<PrinterChannel> channel = impressoras_.attach(
        channelName(porta_), TextEncoding::Utf8, PrinterChannels::Job::Graphics);
    try {
        channel->open();
    } catch (const std::exception& e) {
        throw AccessDenied(messageOf(e));
    }
    channel->writeBytes(contents);
    channel->close();
}

GrfUpload::Result GrfUpload::enviar(GrfUploadView& view) {
    view.clearLog();
    Result result;
    bool any = false;
    for (const GrfFile& f : arquivos_)
        any = any || f.selecionado;
    if (!any) {
        result.kind = Result::Kind::Warning;
        result.message = QStringLiteral("É Necessário selecionar ao menos um arquivo!");
        return result;
    }
    for (int row = 0; row < arquivos_.size(); ++row) {
        GrfFile& file = arquivos_[row];
        if (!file.selecionado)
            continue;
        const auto fail = [&](const QString& line) {
            view.log(line);
            file.status = kFalhou;
            ++result.falhas;
            view.rowChanged(row);
        };
        try {
            if (isGeneric(porta_)) {
                const QString message = QStringLiteral("Porta inválida! (%1)").arg(porta_);
                view.showError(message);
                throw LabelError(message);
            }
            // Read before the port is opened: a file with nothing stored sends nothing.
            const QByteArray contents = grfFileContents(db_, file.id);
            if (contents.isEmpty())
                throw LabelError(QStringLiteral("O arquivo não tem conteúdo gravado"));
            try {
                sendOne(contents);
            } catch (const AccessDenied& denied) {
                fail(QStringLiteral("FALHA: Acesso Negado. Arquivo %1 (%2)")
                         .arg(file.nome, denied.reason()));
                continue;
            }
            view.log(QStringLiteral("SUCESSO: Arquivo %1 OK!").arg(file.nome));
            file.selecionado = false;
            file.status = QStringLiteral("Enviado com sucesso!");
            ++result.enviados;
            view.rowChanged(row);
            registerGrfUpload(db_, {file.id, file.descricaoPacote, file.nome, estacao_, porta_});
        } catch (const std::exception& e) {
            fail(QStringLiteral("FALHA: %1. Arquivo %2").arg(messageOf(e), file.nome));
        }
    }
    if (result.falhas > 0) {
        result.kind = Result::Kind::Warning;
        result.message = QStringLiteral(
            "Procedimento de Envio concluído com falhas, verifique e tente novamente!");
    } else {
        result.message = QStringLiteral("Procedimento de Envio concluído!");
    }
    return result;
}

}  // namespace labels
