#pragma once
// The port the graphics upload sends to, kept between runs in "PORT.INI": one line
// "[PORTA] " followed by the port name, without a line break. The file lives in the process's
// current folder, as the plant's tools keep it; when that folder cannot be written (a host
// started from a read-only install folder), in the local settings folder's "ImpressaoGRF/",
// apart from the reader port's own "PORT.INI" there, whose format is another.

#include <QString>
#include <optional>

namespace labels {

class GrfPortFile final {
  public:
    explicit GrfPortFile(QString path) : path_(std::move(path)) {}
    // The file this workstation uses (see above).
    static QString defaultPath();

    const QString& path() const { return path_; }

    // The port from the line's eighth character on, trimmed; nothing when there is no file.
    // Throws LabelError when the file holds no port: empty, binary, or not a port line.
    std::optional<QString> read() const;
    // What "&OK" of the port dialog does: an empty port is refused with the operator's message
    // (returned); otherwise the file is written anew and the text is empty. Throws LabelError
    // when the file cannot be written.
    QString choose(const QString& port) const;

  private:
    QString path_;
};

// "A porta de impressão não foi selecionada!"
QString portaNaoSelecionada();

}  // namespace labels
