// The API credentials and the company's CNPJ as the traceability client reads them: the row by
// name or by id, the CNPJ's digits alone, host and port as the stored URL gives them, and empty
// values (not an error) when a row is missing.
#include "PlantBuilder.h"
#include "SessionPlantTest.h"
#include "trace/Autenticacao.h"

namespace {

using trace::TFMXAutenticacao;

struct UrlCase {
    const char* url;
    const char* host;
    const char* porta;
};

// A path after the port stays in the port, ten characters of it, as the client has always
// taken it; the caller passes such a port on without reading it as a number.
const UrlCase kUrls[] = {
    {"https://rastreio.exemplo:8443", "rastreio.exemplo", "8443"},
    {"http://rastreio.exemplo", "rastreio.exemplo", ""},
    {"http://10.0.0.7:8080/api/v1/rastreio", "10.0.0.7", "8080/api/v"},
    {"http://rastreio.exemplo/api:x", "rastreio.exemplo/api", "x"},
    {"rastreio.exemplo:81", "rastreio.exemplo", "81"},
    {"", "", ""},
};

TEST(HostPortaTest, SplitsTheUrlAfterItsSchemeAtTheFirstColon) {
    for (const UrlCase& c : kUrls) {
        SCOPED_TRACE(c.url);
        const trace::HostPorta hp = trace::separaHostPorta(QString::fromUtf8(c.url));
        EXPECT_EQ(hp.host, QString::fromUtf8(c.host));
        EXPECT_EQ(hp.porta, QString::fromUtf8(c.porta));
    }
}

class AutenticacaoTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PlantBuilder b(plant().owner());
        b.company(1, {{QStringLiteral("CGC"), QStringLiteral("12.345.678/0001-90")}});
        api(7, QStringLiteral("EcoTrace"), QStringLiteral("rastreio@frigorifico.exemplo"),
            QStringLiteral("https://rastreio.exemplo:8443"));
        api(9, QStringLiteral("IA CARCACA"), QStringLiteral("ia@frigorifico.exemplo"),
            QStringLiteral("http://ia.exemplo"));
    }
    void api(int id, const QString& nome, const QString& usuario, const QString& url) {
        PlantBuilder(plant().owner())
            .row(QStringLiteral("ZELTA_MAT.INTEGRACAO_API"),
                 {{QStringLiteral("ID_INTEGRACAO_API"), id},
                  {QStringLiteral("NOME"), nome},
                  {QStringLiteral("USUARIO"), usuario},
                  {QStringLiteral("SENHA"), QStringLiteral("segredo-%1").arg(id)},
                  {QStringLiteral("URL"), url}});
    }
};

TEST_P(AutenticacaoTest, ReadsTheApiByItsNameWithTheCompanysCnpjInDigits) {
    const TFMXAutenticacao a(c(), 1, QStringLiteral("ECOTRACE"), 0);
    EXPECT_EQ(a.CNPJ(), QStringLiteral("12345678000190"));
    EXPECT_EQ(a.EMAIL(), QStringLiteral("rastreio@frigorifico.exemplo"));
    EXPECT_EQ(a.SENHA(), QStringLiteral("segredo-7"));
    EXPECT_EQ(a.BASEURL(), QStringLiteral("https://rastreio.exemplo:8443"));
    EXPECT_EQ(a.HOST(), QStringLiteral("rastreio.exemplo"));
    EXPECT_EQ(a.PORTA(), QStringLiteral("8443"));
    EXPECT_EQ(&a.SQLCONNECTION(), &c());
}

TEST_P(AutenticacaoTest, AnIdChoosesItsRowWhateverTheName) {
    const TFMXAutenticacao a(c(), 1, QStringLiteral("ECOTRACE"), 9);
    EXPECT_EQ(a.EMAIL(), QStringLiteral("ia@frigorifico.exemplo"));
    EXPECT_EQ(a.SENHA(), QStringLiteral("segredo-9"));
    EXPECT_EQ(a.HOST(), QStringLiteral("ia.exemplo"));
    EXPECT_TRUE(a.PORTA().isEmpty());
}

TEST_P(AutenticacaoTest, MissingRowsLeaveEveryValueEmpty) {
    const TFMXAutenticacao byName(c(), 5, QStringLiteral("OUTRA API"), 0);
    const TFMXAutenticacao byId(c(), 1, QStringLiteral("ECOTRACE"), 42);
    for (const TFMXAutenticacao* a : {&byName, &byId}) {
        EXPECT_TRUE(a->EMAIL().isEmpty());
        EXPECT_TRUE(a->SENHA().isEmpty());
        EXPECT_TRUE(a->BASEURL().isEmpty());
        EXPECT_TRUE(a->HOST().isEmpty());
        EXPECT_TRUE(a->PORTA().isEmpty());
    }
    EXPECT_TRUE(byName.CNPJ().isEmpty());
    EXPECT_EQ(byId.CNPJ(), QStringLiteral("12345678000190"));
}

INSTANTIATE_ON_BOTH_BACKENDS(AutenticacaoTest);

}  // namespace
