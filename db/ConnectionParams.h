#pragma once
// The login of one database connection, as the host hands it over.

#include <QMap>
#include <QString>

namespace db {

struct ConnectionParams {
    QString serverName;
    QString userName;
    QString password;              // kept in memory only; never logged or shown
    QMap<QString, QString> extra;  // e.g. "DEFAULT COMPANY"
};

}  // namespace db
