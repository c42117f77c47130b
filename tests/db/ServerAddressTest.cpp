#include <gtest/gtest.h>

#include "db/DbError.h"
#include "db/ServerAddress.h"

using db::Backend;
using db::ServerAddress;

TEST(ServerAddress, ChoosesTheBackendFromTheServerName) {
    struct Case {
        const char* text;
        Backend backend;
        const char* folderOrDb;
        const char* host;
        int port;
    } cases[] = {
        {"sqlite:/var/planta", Backend::Sqlite, "/var/planta", "", -1},
        {"SQLITE:demo", Backend::Sqlite, "demo", "", -1},
        {"postgresql://srv:5433/planta", Backend::Postgres, "planta", "srv", 5433},
        {"postgres://srv/planta", Backend::Postgres, "planta", "srv", -1},
        {"postgresql:///planta?host=/tmp/pg%20x", Backend::Postgres, "planta", "/tmp/pg x", -1},
        {"ZELTA_PROD", Backend::Oracle, "ZELTA_PROD", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ServerAddress a = ServerAddress::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(a.backend, c.backend);
        if (c.backend == Backend::Sqlite) {
            EXPECT_EQ(a.sqliteFolder.toStdString(), c.folderOrDb);
        }
        if (c.backend == Backend::Postgres) {
            EXPECT_EQ(a.database.toStdString(), c.folderOrDb);
            EXPECT_EQ(a.host.toStdString(), c.host);
            EXPECT_EQ(a.port, c.port);
        }
        if (c.backend == Backend::Oracle) {
            EXPECT_EQ(a.serviceName.toStdString(), c.folderOrDb);
        }
    }
}

TEST(ServerAddress, RefusesIncompleteAddresses) {
    for (const char* text :
         {"sqlite:", "postgresql://srv", "postgresql://srv/", "postgresql://srv/a/b",
          "postgresql://srv:0/planta", "postgresql://srv:000/planta"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ServerAddress::parse(QString::fromUtf8(text)), db::DbError);
    }
}
