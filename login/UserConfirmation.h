#pragma once
// Proves a person by their database login: opens a second connection to the main one's
// database with the given user name and password. No password table is read, and the password
// lives only in that connection's parameters.

#include <QString>
#include <memory>

namespace db {
class Database;
}

class UserConfirmation final {
  public:
    UserConfirmation();
    ~UserConfirmation();
    UserConfirmation(const UserConfirmation&) = delete;
    UserConfirmation& operator=(const UserConfirmation&) = delete;

    // True when user and password open a connection to main's database. Every failure (wrong
    // password, unknown or locked user, unreachable database) is just false: the person sees
    // one message whatever the reason. The connection stays open until this object goes.
    bool confirm(const db::Database& main, const QString& user, const QString& password);

    bool connected() const;

  private:
    std::unique_ptr<db::Database> connection_;
};
