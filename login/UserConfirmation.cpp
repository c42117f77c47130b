#include "UserConfirmation.h"

#include <QUuid>

#include "db/Database.h"

UserConfirmation::UserConfirmation()
    : connection_(std::make_unique<db::Database>(QStringLiteral("VerificaSenha-") +
                                                 QUuid::createUuid().toString(QUuid::Id128))) {}

UserConfirmation::~UserConfirmation() = default;

bool UserConfirmation::confirm(const db::Database& main, const QString& user,
                               const QString& password) {
    connection_->close();
    db::ConnectionParams params;
    params.serverName = main.params().serverName;
    params.userName = user;
    params.password = password;
    connection_->setParams(params);
    try {
        connection_->open();
    } catch (const std::exception&) {
        // Deliberately swallowed: the database's reason is not for the person at the station,
        // who gets the same answer for every failure.
        return false;
    }
    return connection_->isOpen();
}

bool UserConfirmation::connected() const {
    return connection_->isOpen();
}
