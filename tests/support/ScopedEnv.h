#pragma once
// Sets an environment variable for the life of the object and puts back what was there before
// (or removes it), so one test's settings never leak into the next.

#include <QByteArray>
#include <QString>
#include <optional>

class ScopedEnv final {
  public:
    ScopedEnv(const char* name, const QString& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name))
            previous_ = qgetenv(name);
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnv() {
        if (previous_)
            qputenv(name_.constData(), *previous_);
        else
            qunsetenv(name_.constData());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    QByteArray name_;
    std::optional<QByteArray> previous_;
};
