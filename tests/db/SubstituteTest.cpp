// The substitute database as a connection sees it: logins, dates, sequences, transactions.
#include <QDateTime>
#include <QUuid>

#include "TestPlant.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/substitute/Substitute.h"

namespace {

QString newName() {
    return QUuid::createUuid().toString(QUuid::Id128);
}

class SubstituteTest : public PlantTest {
  protected:
    // A plain connection as the operator, without the session statements.
    std::unique_ptr<db::Database> connect(const QString& user, const QString& password) {
        auto c = std::make_unique<db::Database>(newName());
        db::ConnectionParams p = plant().login();
        p.userName = user;
        p.password = password;
        c->setParams(p);
        c->open();
        return c;
    }
};

TEST_P(SubstituteTest, LoginNeedsTheRightPasswordOfAnActiveUser) {
    EXPECT_NO_THROW(connect(QStringLiteral("operador"), QLatin1String(kTestPassword)));

    db::addSubstituteUser(plant().owner(), QStringLiteral("BLOQUEADO"),
                          QStringLiteral("outra-senha-9"));
    db::setSubstituteUserLocked(plant().owner(), QStringLiteral("BLOQUEADO"), true);
    struct Case {
        const char* user;
        const char* password;
    } refused[] = {{"OPERADOR", "senha-errada"},
                   {"NINGUEM", "Senha-de-Teste-7"},
                   {"BLOQUEADO", "outra-senha-9"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.user);
        try {
            connect(QString::fromUtf8(c.user), QString::fromUtf8(c.password));
            ADD_FAILURE() << "login accepted";
        } catch (const db::DbError& e) {
            EXPECT_FALSE(e.message().isEmpty());
            EXPECT_FALSE(e.message().contains(QString::fromUtf8(c.password)));
        }
    }
    db::setSubstituteUserLocked(plant().owner(), QStringLiteral("BLOQUEADO"), false);
}

TEST_P(SubstituteTest, DatesTravelAsDatesBothWays) {
    auto c = connect(QLatin1String(kTestUser), QLatin1String(kTestPassword));
    const QDateTime stamp(QDate(2025, 6, 5), QTime(14, 7, 9));
    c->exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, DATA) VALUES (1, :d)"),
            {{QStringLiteral("d"), stamp}});
    c->exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, DATA) VALUES (2, :d)"),
            {{QStringLiteral("d"), QDate(2025, 6, 5)}});

    db::Query q(*c);
    q.prepare(
        QStringLiteral("SELECT DATA FROM ZELTA.CLAUSULA_IN WHERE DATA >= :from ORDER BY CHAVE"));
    q.bind(QStringLiteral("from"), QDate(2025, 6, 5));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDateTime(), stamp);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDateTime(), QDate(2025, 6, 5).startOfDay());
    EXPECT_FALSE(q.next());

    // A computed date (the server clock) arrives as a date too.
    const QVariant now =
        db::scalar(*c, QStringLiteral("SELECT %1 FROM DUAL").arg(c->dialect().currentDateTime()));
    EXPECT_EQ(now.typeId(), QMetaType::QDateTime);
    EXPECT_LE(std::abs(now.toDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

TEST_P(SubstituteTest, SequencesHandOutIncreasingKeys) {
    auto c = connect(QLatin1String(kTestUser), QLatin1String(kTestPassword));
    const QString next =
        QStringLiteral("SELECT %1 FROM DUAL")
            .arg(c->dialect().nextValue(QStringLiteral("ZELTA_PEC.SQ_HISTORICO_ANOMALIA")));
    const qlonglong first = db::scalar(*c, next).toLongLong();
    const qlonglong second = db::scalar(*c, next).toLongLong();
    EXPECT_GE(first, 1);
    EXPECT_EQ(second, first + 1);
    EXPECT_THROW(
        db::scalar(*c, QStringLiteral("SELECT %1 FROM DUAL")
                           .arg(c->dialect().nextValue(QStringLiteral("ZELTA_PEC.SQ_NAO_EXISTE")))),
        db::DbError);
}

TEST_P(SubstituteTest, ATransactionOverSeveralSchemasIsAllOrNothing) {
    auto c = connect(QLatin1String(kTestUser), QLatin1String(kTestPassword));
    const auto write = [&] {
        c->exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (77, 1)"));
        c->exec(
            QStringLiteral("INSERT INTO ZELTA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ATIVO) "
                           "VALUES (977, 'TESTE', 1)"));
    };
    {
        db::Transaction t(*c);
        write();
    }  // not committed: rolled back
    const auto count = [&] {
        return db::scalar(*c,
                          QStringLiteral(
                              "SELECT (SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 77) + "
                              "(SELECT COUNT(*) FROM ZELTA_PEC.ESPECIE_GADO "
                              "WHERE ID_ESPECIE_GADO = 977) FROM DUAL"))
            .toInt();
    };
    EXPECT_EQ(count(), 0);
    {
        db::Transaction t(*c);
        write();
        t.commit();
    }
    EXPECT_EQ(count(), 2);
}

INSTANTIATE_ON_BOTH_BACKENDS(SubstituteTest);

}  // namespace
