#pragma once
// A file holding a secret (a role password, a login) for the life of the object: written owner
// read/write only (0600), in a private temporary folder (0700), both removed on destruction.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <stdexcept>

class SecretFile final {
  public:
    SecretFile(const QString& name, const QByteArray& contents) : path_(folder_.filePath(name)) {
        QFile f(path_);
        // Created with its final mode: never readable by others, not even for a moment.
        if (!folder_.isValid() ||
            !f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            f.write(contents) != contents.size())
            throw std::runtime_error("cannot write the test's secret file " + path_.toStdString());
    }
    SecretFile(const SecretFile&) = delete;
    SecretFile& operator=(const SecretFile&) = delete;

    const QString& path() const { return path_; }

  private:
    QTemporaryDir folder_;
    QString path_;
};
