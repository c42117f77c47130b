#include "ServerAddress.h"

#include <QUrl>
#include <QUrlQuery>

#include "DbError.h"

namespace db {

ServerAddress ServerAddress::parse(const QString& serverName) {
    ServerAddress a;
    const QString name = serverName.trimmed();
    if (name.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        a.backend = Backend::Sqlite;
        a.sqliteFolder = name.mid(7);
        if (a.sqliteFolder.isEmpty())
            throw DbError(
                QStringLiteral("SERVER NAME \"%1\": falta a pasta do banco SQLite.").arg(name));
        return a;
    }
    if (name.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
        name.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive)) {
        a.backend = Backend::Postgres;
        const QUrl url(name, QUrl::StrictMode);
        QString dbName = url.path();
        if (dbName.startsWith(QLatin1Char('/')))
            dbName.remove(0, 1);
        // Port 0 is no port: the connection would silently go to the default one instead.
        if (!url.isValid() || dbName.isEmpty() || dbName.contains(QLatin1Char('/')) ||
            url.port(-1) == 0)
            throw DbError(QStringLiteral("SERVER NAME \"%1\" não é um endereço PostgreSQL válido "
                                         "(postgresql://servidor[:porta]/banco).")
                              .arg(name));
        a.database = dbName;
        a.host = url.host();
        a.port = url.port(-1);
        const QUrlQuery query(url);
        if (query.hasQueryItem(QStringLiteral("host")))
            a.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
        return a;
    }
    a.backend = Backend::Oracle;
    a.serviceName = name;
    return a;
}

}  // namespace db
