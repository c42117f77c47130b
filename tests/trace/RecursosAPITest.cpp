// Each operation's address and log key from the resource rows of one API: by the API's name or
// by its id, trimmed, and the not-registered error for a missing row or a blank address.
#include "PlantBuilder.h"
#include "SessionPlantTest.h"
#include "trace/RecursosAPI.h"
#include "trace/TraceError.h"

namespace {

using trace::TFMXRecursosAPI;

class RecursosAPITest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        api(1, QStringLiteral("ECOTRACE"));
        api(2, QStringLiteral("IA CARCACA"));
        resource(10, 1, QStringLiteral("EnviaClassificacaoAbate"),
                 QStringLiteral("  /Ecotrace/Classificacao  "));
        resource(11, 2, QStringLiteral("ConsultaSequencial"),
                 QStringLiteral("https://ia.exemplo/consulta"));
        resource(12, 1, QStringLiteral("CancelaPeso"), QStringLiteral("   "));
    }
    void api(int id, const QString& nome) {
        PlantBuilder(plant().owner())
            .row(QStringLiteral("ZELTA_MAT.INTEGRACAO_API"),
                 {{QStringLiteral("ID_INTEGRACAO_API"), id}, {QStringLiteral("NOME"), nome}});
    }
    void resource(int id, int apiId, const QString& nome, const QString& endereco) {
        PlantBuilder(plant().owner())
            .row(QStringLiteral("ZELTA_MAT.INTEGRACAO_RECURSO"),
                 {{QStringLiteral("ID_INTEGRACAO_RECURSO"), id},
                  {QStringLiteral("ID_INTEGRACAO_API"), apiId},
                  {QStringLiteral("NOME_RECURSO"), nome},
                  {QStringLiteral("STORED_PROCEDURE"), endereco}});
    }
    // The message of the error lookup raises, empty when it raises none.
    static QString refusal(TFMXRecursosAPI& r, const QString& nome) {
        try {
            r.LocalizaRecurso(nome);
        } catch (const trace::RecursoNaoCadastrado& e) {
            return e.message();
        }
        return {};
    }
};

TEST_P(RecursosAPITest, FindsTheTrimmedAddressByTheApiNameAndKeepsTheRowKey) {
    TFMXRecursosAPI r(c(), QStringLiteral("EcoTrace"), 0);
    EXPECT_EQ(r.EnviaClassificacaoAbate(), QStringLiteral("/Ecotrace/Classificacao"));
    EXPECT_EQ(r.ULTIMOIDINTEGRACAO(), 10);
}

TEST_P(RecursosAPITest, AnApiIdReachesOnlyThatApisResources) {
    TFMXRecursosAPI r(c(), QStringLiteral("ECOTRACE"), 2);
    EXPECT_EQ(r.ConsultaSequencialIA(), QStringLiteral("https://ia.exemplo/consulta"));
    EXPECT_EQ(r.ULTIMOIDINTEGRACAO(), 11);

    EXPECT_EQ(refusal(r, QStringLiteral("EnviaClassificacaoAbate")),
              QStringLiteral("EnviaClassificacaoAbate , Recurso não encontrado/não cadastrado"));
    EXPECT_EQ(r.ULTIMOIDINTEGRACAO(), 0);
}

TEST_P(RecursosAPITest, ABlankAddressIsAsUnregisteredAsAMissingRow) {
    TFMXRecursosAPI r(c(), QStringLiteral("ECOTRACE"), 0);
    EXPECT_EQ(refusal(r, QStringLiteral("CancelaPeso")),
              QStringLiteral("CancelaPeso , Recurso não encontrado/não cadastrado"));
    EXPECT_EQ(refusal(r, QStringLiteral("EscalaAbate")),
              QStringLiteral("EscalaAbate , Recurso não encontrado/não cadastrado"));
}

struct Accessor {
    QString (TFMXRecursosAPI::*call)();
    const char* resource;
};

const Accessor kAccessors[] = {
    {&TFMXRecursosAPI::EnviaClassificacaoAbate, "EnviaClassificacaoAbate"},
    {&TFMXRecursosAPI::AtualizaPesoResgate, "AtualizaPesoResgate"},
    {&TFMXRecursosAPI::ConsultaSequencialIA, "ConsultaSequencial"},
    {&TFMXRecursosAPI::EnviaCorrelacionamentoAbate, "EnviaCorrelacionamentoAbate"},
    {&TFMXRecursosAPI::SolicitaCodigoBarras, "SolicitaCodigoBarras"},
    {&TFMXRecursosAPI::EscalaAbate, "EscalaAbate"},
    {&TFMXRecursosAPI::CancelaPeso, "CancelaPeso"},
    {&TFMXRecursosAPI::CancelaPesoMorto, "CancelaPesoMorto"},
    {&TFMXRecursosAPI::AtualizaPeso, "AtualizaPeso"},
};

TEST_P(RecursosAPITest, EachOperationAsksForItsOwnResource) {
    plant().owner().exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_RECURSO"));
    int id = 100;
    for (const Accessor& a : kAccessors)
        resource(++id, 1, QString::fromUtf8(a.resource),
                 QStringLiteral("/servico/") + QString::fromUtf8(a.resource));

    TFMXRecursosAPI r(c(), QStringLiteral("ECOTRACE"), 0);
    id = 100;
    for (const Accessor& a : kAccessors) {
        SCOPED_TRACE(a.resource);
        EXPECT_EQ((r.*a.call)(), QStringLiteral("/servico/") + QString::fromUtf8(a.resource));
        EXPECT_EQ(r.ULTIMOIDINTEGRACAO(), ++id);
    }
}

INSTANTIATE_ON_BOTH_BACKENDS(RecursosAPITest);

}  // namespace
