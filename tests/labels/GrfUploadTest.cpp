// The graphics upload without its windows: the port file, the package choice with its
// pre-selection from the caller's layouts, and the sending of stored graphics to file and
// network printers on 127.0.0.1, with its per-file log in the plant database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "LabelTestSupport.h"
#include "PlantBuilder.h"
#include "SessionPlantTest.h"
#include "db/Query.h"
#include "labels/GrfPackageChoice.h"
#include "labels/GrfPortFile.h"
#include "labels/GrfQueries.h"
#include "labels/GrfUpload.h"
#include "labels/LabelError.h"
#include "labels/PrinterChannels.h"
#include "labels/TextDocumentPrinter.h"
#include "session/SharedRoutines.h"
#include "tools/printer-sim/PrinterSimulator.h"

namespace {

const QString kNoPort = QStringLiteral("A porta de impressão não foi selecionada!");
const QString kDone = QStringLiteral("Procedimento de Envio concluído!");
const QString kDoneWithFailures =
    QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!");

QByteArray written(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return bytes;
}

// ---- the port file, without a database

class GrfPortFileTest : public ::testing::Test {
  protected:
    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("PORT.INI"));
};

TEST_F(GrfPortFileTest, ThePortIsTheLineFromItsEighthCharacterOnTrimmed) {
    const struct {
        QByteArray file;
        QString port;
    } cases[] = {
        {"[PORTA] LPT1", QStringLiteral("LPT1")},
        {"[PORTA]      COM2   ", QStringLiteral("COM2")},
        {"[PORTA]\t tcp://127.0.0.1:9100", QStringLiteral("tcp://127.0.0.1:9100")},
        {"[PORTA]TSPRN", QStringLiteral("TSPRN")},
        {"[porta] /dev/usb/lp0\r\n", QStringLiteral("/dev/usb/lp0")},
        {"[PORTA] \\\\SERVIDOR\\ZEBRA 01", QStringLiteral("\\\\SERVIDOR\\ZEBRA 01")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        written(path_, c.file);
        EXPECT_EQ(labels::GrfPortFile(path_).read(), std::optional<QString>(c.port));
    }
    QFile::remove(path_);
    EXPECT_EQ(labels::GrfPortFile(path_).read(), std::nullopt);
}

// A file that names no port is told with its place, so the operator can choose the port again.
TEST_F(GrfPortFileTest, AFileThatHoldsNoPortIsRefusedWithItsName) {
    const QByteArray cases[] = {
        "",
        "[PORTA]     ",
        QByteArray("\x7f\x45\x4c\x46\x02\x01\x01\x00\x00\x00", 10),
        "[PORTA] LPT\xff\xfe",
        "[PortaLeitor]\nPorta=COM4\nVelocidade=9600\n",
        "LPT1",
        QByteArray(8000, 'A'),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(40).toHex().toStdString());
        written(path_, bytes);
        try {
            labels::GrfPortFile(path_).read();
            ADD_FAILURE() << "read a port";
        } catch (const labels::LabelError& e) {
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path_)))
                << e.message().toStdString();
        }
    }
}

TEST_F(GrfPortFileTest, ChoosingWritesOneLineWithoutBreakAndRefusesAnEmptyPort) {
    const labels::GrfPortFile file(path_);
    EXPECT_EQ(file.choose(QStringLiteral("   ")), kNoPort);
    EXPECT_FALSE(QFile::exists(path_));
    written(path_, "[PortaLeitor]\nPorta=COM4\nmuito mais texto que a linha nova\n");
    EXPECT_EQ(file.choose(QStringLiteral(" tcp://10.1.2.3:9100 ")), QString());
    EXPECT_EQ(fileBytes(path_), QByteArray("[PORTA] tcp://10.1.2.3:9100"));
    EXPECT_EQ(file.read(), std::optional<QString>(QStringLiteral("tcp://10.1.2.3:9100")));
    EXPECT_THROW(labels::GrfPortFile(dir_.filePath(QStringLiteral("nao/existe/PORT.INI")))
                     .choose(QStringLiteral("LPT1")),
                 labels::LabelError);
}

// ---- on a plant

// Packages 1 and 2 with files, 5 without; layout 10 needs 1 and 5 (and 4, a package that is gone),
// layout 20 needs none.
class GrfPlantTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PlantBuilder b(plant().owner());
        b.labelLayout(10, QStringLiteral("SELECT 1 FROM DUAL"), {},
                      {{QStringLiteral("DESCRICAO"), QStringLiteral("ETIQUETA ZPL")}});
        b.labelLayout(20, QStringLiteral("SELECT 1 FROM DUAL"), {},
                      {{QStringLiteral("DESCRICAO"), QStringLiteral("ETIQUETA TEXTO")}});
        package(b, 1, QStringLiteral("LOGOTIPOS"));
        package(b, 2, QStringLiteral("SIMBOLOS"));
        package(b, 5, QStringLiteral("SEM ARQUIVOS"));
        // Layout 10 also names package 4, which no longer exists.
        for (int p : {1, 4, 5})
            b.row(QStringLiteral("ZELTA_VEN.LAYOUT_EXP_GRF"),
                  {{QStringLiteral("ID_LAYOUT_EXP"), 10}, {QStringLiteral("ID_PACOTE_GRF"), p}});
        file(b, 11, 1, QStringLiteral("LOGO.GRF"), logo_);
        file(b, 12, 1, QStringLiteral("SELO.GRF"), selo_);
        file(b, 21, 2, QStringLiteral("SIF.GRF"), sif_);
    }

    static void package(PlantBuilder& b, int id, const QString& descricao) {
        b.row(QStringLiteral("ZELTA_PCP.PACOTE_GRF"),
              {{QStringLiteral("ID_PACOTE_GRF"), id}, {QStringLiteral("DESCRICAO"), descricao}});
    }
    static void file(PlantBuilder& b, int id, int pacote, const QString& nome,
                     const QByteArray& arquivo) {
        b.row(QStringLiteral("ZELTA_PCP.ARQUIVOS_GRF"), {{QStringLiteral("ID_ARQUIVOS_GRF"), id},
                                                         {QStringLiteral("ID_PACOTE_GRF"), pacote},
                                                         {QStringLiteral("NOME_ARQUIVO"), nome},
                                                         {QStringLiteral("ARQUIVO"), arquivo}});
    }
    void setContents(int id, const QVariant& arquivo) {
        plant().owner().exec(QStringLiteral("UPDATE ZELTA_PCP.ARQUIVOS_GRF SET ARQUIVO = :a "
                                            "WHERE ID_ARQUIVOS_GRF = :id"),
                             {{QStringLiteral("a"), arquivo}, {QStringLiteral("id"), id}});
    }

    void callerLayouts(std::initializer_list<int> layouts) {
        ExcluiClausulaIn(c(), labels::kChaveLayoutsGrf);
        for (int l : layouts)
            InsereClausulaIn(c(), labels::kChaveLayoutsGrf, l);
    }
    QList<double> clausula(int chave) {
        db::Query q(plant().owner());
        q.prepare(
            QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :c "
                           "ORDER BY NUMERO"));
        q.bind(QStringLiteral("c"), chave);
        q.exec();
        QList<double> values;
        while (q.next())
            values << q.value(0).toDouble();
        return values;
    }
    static QList<bool> ticks(const labels::GrfPackageChoice& choice) {
        QList<bool> t;
        for (const labels::GrfPackage& p : choice.pacotes())
            t << p.selecionado;
        return t;
    }

    QTemporaryDir dir_;
    QString portFile_ = dir_.filePath(QStringLiteral("PORT.INI"));
    // A ZPL download with bytes no text encoding would keep as they are.
    const QByteArray logo_ =
        QByteArray("~DGR:LOGO.GRF,4,2,FF00\r\n") + QByteArray("\xff\x00\x80", 3);
    const QByteArray selo_ = "~DGR:SELO.GRF,2,1,A5C3";
    const QByteArray sif_ = "~DGR:SIF.GRF,2,1,0F0F\r\n";
};

using GrfPackageChoiceTest = GrfPlantTest;

TEST_P(GrfPackageChoiceTest, TheCallersLayoutsTickTheirPackagesAndShowOnTheLayoutsPage) {
    callerLayouts({10});
    labels::GrfPackageChoice choice(c(), portFile_);
    choice.open();
    ASSERT_EQ(choice.pacotes().size(), 3);
    EXPECT_EQ(choice.pacotes()[1].descricao, QStringLiteral("SIMBOLOS"));
    // Package 5 comes after a link to a package that is gone and is ticked all the same.
    EXPECT_EQ(ticks(choice), (QList<bool>{true, false, true}));
    ASSERT_EQ(choice.layouts().size(), 1);
    EXPECT_EQ(choice.layouts()[0].id, 10);
    EXPECT_EQ(choice.layouts()[0].descricao, QStringLiteral("ETIQUETA ZPL"));
    EXPECT_TRUE(choice.podeEnviar());

    choice.inverterSelecao();
    EXPECT_EQ(ticks(choice), (QList<bool>{false, true, false}));
    choice.selecionarTodos();
    EXPECT_EQ(ticks(choice), (QList<bool>{true, true, true}));
    choice.desmarcarTodos();
    EXPECT_EQ(ticks(choice), (QList<bool>{false, false, false}));

    // Leaving takes the caller's layouts out of their list.
    choice.sair();
    EXPECT_TRUE(clausula(labels::kChaveLayoutsGrf).isEmpty());
}

TEST_P(GrfPackageChoiceTest, ALayoutWithoutPackagesTicksNothingAndArquivosAsksForOne) {
    callerLayouts({20});
    labels::GrfPortFile(portFile_).choose(QStringLiteral("LPT1"));
    labels::GrfPackageChoice choice(c(), portFile_);
    choice.open();
    EXPECT_EQ(ticks(choice), (QList<bool>{false, false, false}));
    EXPECT_EQ(choice.layouts().size(), 1);
    const auto answer = choice.arquivos();
    EXPECT_EQ(answer.kind, labels::GrfPackageChoice::Arquivos::Kind::Warning);
    EXPECT_EQ(answer.message,
              QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!"));
    // A package without files is no better.
    choice.marcar(2, true);
    EXPECT_EQ(choice.arquivos().kind, labels::GrfPackageChoice::Arquivos::Kind::Warning);
}

TEST_P(GrfPackageChoiceTest, ArquivosNeedsAPortAndListsTheTickedPackagesFiles) {
    callerLayouts({10});
    // A list left over from another run is replaced, not added to.
    InsereClausulaIn(c(), labels::kChavePacotesGrf, 2);
    labels::GrfPackageChoice choice(c(), portFile_);
    choice.open();
    auto answer = choice.arquivos();
    EXPECT_EQ(answer.kind, labels::GrfPackageChoice::Arquivos::Kind::Error);
    EXPECT_EQ(answer.message, kNoPort);
    EXPECT_TRUE(clausula(labels::kChavePacotesGrf).isEmpty());

    written(portFile_, "[PORTA]    LPT3  ");
    choice.marcar(1, true);
    answer = choice.arquivos();
    ASSERT_EQ(answer.kind, labels::GrfPackageChoice::Arquivos::Kind::Ready);
    EXPECT_EQ(answer.porta, QStringLiteral("LPT3"));
    EXPECT_EQ(clausula(labels::kChavePacotesGrf), (QList<double>{1, 2, 5}));
    QStringList rows;
    for (const labels::GrfFile& f : answer.arquivos)
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(f.selecionado)
                    .arg(f.id)
                    .arg(f.nome, f.descricaoPacote);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 11 LOGO.GRF LOGOTIPOS"),
                                 QStringLiteral("1 12 SELO.GRF LOGOTIPOS"),
                                 QStringLiteral("1 21 SIF.GRF SIMBOLOS")}));

    written(portFile_, QByteArray("\x00\x01\x02", 3));
    answer = choice.arquivos();
    EXPECT_EQ(answer.kind, labels::GrfPackageChoice::Arquivos::Kind::Error);
    EXPECT_TRUE(answer.message.contains(QStringLiteral("PORT.INI")))
        << answer.message.toStdString();
}

INSTANTIATE_ON_BOTH_BACKENDS(GrfPackageChoiceTest);

class RecordingUploadView final : public labels::GrfUploadView {
  public:
    void clearLog() override { log_.clear(); }
    void log(const QString& line) override { log_ << line; }
    void rowChanged(int row) override { changed << row; }
    void showError(const QString& text) override { errors << text; }
    QStringList log_;
    QList<int> changed;
    QStringList errors;
};

// A default printer that keeps the lines of each document.
class RecordingDocuments final : public labels::TextDocumentPrinter {
  public:
    class Document final : public labels::TextDocument {
      public:
        explicit Document(QStringList& lines) : lines_(lines) {}
        void drawLine(const QString& line) override { lines_ << line; }
        void finish() override { lines_ << QStringLiteral("<fim>"); }

      private:
        QStringList& lines_;
    };
    std::unique_ptr<labels::TextDocument> beginDocument() override {
        return std::make_unique<Document>(lines);
    }
    QStringList lines;
};

class GrfUploadTest : public GrfPlantTest {
  protected:
    void SetUp() override {
        GrfPlantTest::SetUp();
        channels_.setTimeouts({500, 500});
    }

    QList<labels::GrfFile> allFiles() {
        ExcluiClausulaIn(c(), labels::kChavePacotesGrf);
        for (int p : {1, 2})
            InsereClausulaIn(c(), labels::kChavePacotesGrf, p);
        return labels::grfFilesOfChosenPackages(c());
    }
    labels::GrfUpload upload(const QString& porta) {
        return labels::GrfUpload(c(), channels_, allFiles(), porta, QStringLiteral("ESTACAO-GRF"));
    }
    // The log as another connection reads it: only what was committed.
    QStringList logRows() {
        db::Query q(plant().owner());
        q.exec(QStringLiteral(
            "SELECT ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO, USUARIO_IMPRESSAO, "
            "ESTACAO_TRABALHO, PORTA_IMPRESSAO, DATA_IMPRESSAO, ID_ARQUIVOS_GRF_IMPRESSAO "
            "FROM ZELTA_PCP.ARQUIVOS_GRF_IMPRESSAO ORDER BY ID_ARQUIVOS_GRF_IMPRESSAO"));
        QStringList rows;
        while (q.next()) {
            EXPECT_FALSE(q.value(6).isNull());
            EXPECT_FALSE(q.value(7).isNull());
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
        }
        return rows;
    }
    static QStringList statuses(const labels::GrfUpload& u) {
        QStringList s;
        for (const labels::GrfFile& f : u.arquivos())
            s << QStringLiteral("%1 %2").arg(f.selecionado).arg(f.status);
        return s;
    }

    std::shared_ptr<RecordingDocuments> documents_ = std::make_shared<RecordingDocuments>();
    labels::PrinterChannels channels_{documents_, QStringLiteral("/nonexistent/zelta.ini")};
    RecordingUploadView view_;
};

TEST_P(GrfUploadTest, ANetworkPrinterGetsEachStoredTextUnchangedInOrderAndEachUploadIsLogged) {
    printersim::PrinterSimulator printer;
    // Graphics go to the printer's memory, which takes them out of paper and with its head
    // open: it is not asked its status and nothing holds them back.
    printer.setFaults({printersim::Fault::PaperOut, printersim::Fault::HeadOpen});
    // A graphic of several megabytes goes whole too.
    QByteArray big = "~DGR:GRANDE.GRF,4000000,500,";
    for (int i = 0; big.size() < 4 * 1024 * 1024; ++i)
        big += QByteArray::number(i % 16, 16).toUpper();
    setContents(21, big);
    const QString porta = QStringLiteral("tcp://127.0.0.1:%1").arg(printer.port());
    labels::GrfUpload u = upload(porta);
    u.marcar(1, false);  // SELO.GRF stays behind
    const labels::GrfUpload::Result r = u.enviar(view_);

    EXPECT_EQ(r.kind, labels::GrfUpload::Result::Kind::Information);
    EXPECT_EQ(r.message, kDone);
    const std::vector<QByteArray> jobs = printer.jobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_TRUE(jobs[0] == logo_) << jobs[0].toHex().toStdString();
    EXPECT_TRUE(jobs[1] == big) << jobs[1].size();
    EXPECT_EQ(printer.statusRequests(), 0);
    EXPECT_EQ(view_.log_, (QStringList{QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!"),
                                       QStringLiteral("SUCESSO: Arquivo SIF.GRF OK!")}));
    EXPECT_EQ(statuses(u),
              (QStringList{QStringLiteral("0 Enviado com sucesso!"), QStringLiteral("0 "),
                           QStringLiteral("0 Enviado com sucesso!")}));
    const QString tail = QStringLiteral("%1 ESTACAO-GRF %2").arg(QLatin1String(kTestUser), porta);
    EXPECT_EQ(logRows(), (QStringList{QStringLiteral("11 LOGOTIPOS LOGO.GRF ") + tail,
                                      QStringLiteral("21 SIMBOLOS SIF.GRF ") + tail}));
}

TEST_P(GrfUploadTest, NothingTickedSendsNothing) {
    labels::GrfUpload u = upload(QStringLiteral("LPT1"));
    for (int row = 0; row < 3; ++row)
        u.marcar(row, false);
    const labels::GrfUpload::Result r = u.enviar(view_);
    EXPECT_EQ(r.kind, labels::GrfUpload::Result::Kind::Warning);
    EXPECT_EQ(r.message, QStringLiteral("É Necessário selecionar ao menos um arquivo!"));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_P(GrfUploadTest, TheGenericPortFailsEveryFileWithItsBoxAndTheFinalMessageSaysSo) {
    labels::GrfUpload u = upload(QStringLiteral("GENERIC"));
    const labels::GrfUpload::Result r = u.enviar(view_);
    EXPECT_EQ(r.kind, labels::GrfUpload::Result::Kind::Warning);
    EXPECT_EQ(r.message, kDoneWithFailures);
    EXPECT_EQ(r.falhas, 3);
    EXPECT_EQ(view_.errors, QStringList(3, QStringLiteral("Porta inválida! (GENERIC)")));
    EXPECT_EQ(view_.log_,
              (QStringList{QStringLiteral("FALHA: Porta inválida! (GENERIC). Arquivo LOGO.GRF"),
                           QStringLiteral("FALHA: Porta inválida! (GENERIC). Arquivo SELO.GRF"),
                           QStringLiteral("FALHA: Porta inválida! (GENERIC). Arquivo SIF.GRF")}));
    EXPECT_EQ(statuses(u), QStringList(3, QStringLiteral("1 Falhou")));
    EXPECT_TRUE(logRows().isEmpty());
}

// A file with nothing stored fails alone; the files before and after it go and stay logged.
TEST_P(GrfUploadTest, AFileWithNothingStoredFailsAloneAndTheOthersGoAndStayLogged) {
    const QString out = dir_.filePath(QStringLiteral("zebra.prn"));
    for (const QVariant& nothing : {QVariant(QByteArray()), QVariant()}) {
        SCOPED_TRACE(nothing.isNull() ? "null" : "empty");
        setContents(12, nothing);
        QFile::remove(out);
        plant().owner().exec(QStringLiteral("DELETE FROM ZELTA_PCP.ARQUIVOS_GRF_IMPRESSAO"));
        labels::GrfUpload u = upload(out);
        const labels::GrfUpload::Result r = u.enviar(view_);
        EXPECT_EQ(r.message, kDoneWithFailures);
        EXPECT_EQ(r.falhas, 1);
        EXPECT_EQ(view_.log_[1],
                  QStringLiteral("FALHA: O arquivo não tem conteúdo gravado. Arquivo SELO.GRF"));
        EXPECT_EQ(statuses(u),
                  (QStringList{QStringLiteral("0 Enviado com sucesso!"), QStringLiteral("1 Falhou"),
                               QStringLiteral("0 Enviado com sucesso!")}));
        EXPECT_EQ(fileBytes(out), logo_ + sif_);
        const QStringList rows = logRows();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_TRUE(rows[0].startsWith(QStringLiteral("11 "))) << rows[0].toStdString();
        EXPECT_TRUE(rows[1].startsWith(QStringLiteral("21 "))) << rows[1].toStdString();
    }
}

TEST_P(GrfUploadTest, APortThatCannotBeOpenedIsAccessDeniedForEachFile) {
    labels::GrfUpload u = upload(dir_.filePath(QStringLiteral("sem/esta/pasta/lp0")));
    const labels::GrfUpload::Result r = u.enviar(view_);
    EXPECT_EQ(r.message, kDoneWithFailures);
    ASSERT_EQ(view_.log_.size(), 3);
    EXPECT_TRUE(
        view_.log_[0].startsWith(QStringLiteral("FALHA: Acesso Negado. Arquivo LOGO.GRF (")))
        << view_.log_[0].toStdString();
    EXPECT_TRUE(view_.log_[2].startsWith(QStringLiteral("FALHA: Acesso Negado. Arquivo SIF.GRF (")))
        << view_.log_[2].toStdString();
    EXPECT_EQ(statuses(u), QStringList(3, QStringLiteral("1 Falhou")));
    EXPECT_TRUE(logRows().isEmpty());
}

// A printer that stops reading in the middle of a large graphic costs that file the time-out
// and no more: the files before and after it are sent and logged.
TEST_P(GrfUploadTest, APrinterThatStallsMidUploadFailsThatFileWithinItsTimeOut) {
    printersim::PrinterSimulator printer;
    printer.stallConnection(2, 64 * 1024);
    QByteArray big = "~DGR:SELO.GRF,8000000,1000,";
    big += QByteArray(8 * 1024 * 1024, 'F');
    setContents(12, big);
    const QString porta = QStringLiteral("tcp://127.0.0.1:%1").arg(printer.port());
    labels::GrfUpload u = upload(porta);
    const labels::GrfUpload::Result r = u.enviar(view_);

    EXPECT_EQ(r.message, kDoneWithFailures);
    EXPECT_EQ(r.falhas, 1);
    ASSERT_EQ(view_.log_.size(), 3);
    EXPECT_TRUE(view_.log_[1].startsWith(QStringLiteral("FALHA: ")) &&
                view_.log_[1].contains(QStringLiteral("tempo esgotado")) &&
                view_.log_[1].endsWith(QStringLiteral(". Arquivo SELO.GRF")))
        << view_.log_[1].toStdString();
    const std::vector<QByteArray> jobs = printer.jobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0], logo_);
    EXPECT_EQ(jobs[1], sif_);
    EXPECT_EQ(logRows().size(), 2);
}

// PRN and TSPRN print graphics on the default printer; PRN's device is left alone.
TEST_P(GrfUploadTest, PrnSendsThroughTheDefaultPrinter) {
    const QString device = dir_.filePath(QStringLiteral("lp0"));
    const ScopedEnv prn("ZELTA_IMPRESSORA_PRN", device);
    for (const QString& porta : {QStringLiteral("PRN"), QStringLiteral("tsprn")}) {
        documents_->lines.clear();
        labels::GrfUpload u = upload(porta);
        u.marcar(0, false);
        u.marcar(2, false);
        EXPECT_EQ(u.enviar(view_).message, kDone);
        EXPECT_EQ(documents_->lines,
                  (QStringList{QStringLiteral("~DGR:SELO.GRF,2,1,A5C3"), QStringLiteral("<fim>")}));
    }
    EXPECT_FALSE(QFile::exists(device));
}

INSTANTIATE_ON_BOTH_BACKENDS(GrfUploadTest);

}  // namespace
