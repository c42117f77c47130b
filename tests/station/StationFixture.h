#pragma once
// The final-classification station's logic on a small plant built for the case, with the server
// clock on the plant's day, this workstation's reader on a pseudo-terminal, its printer on a file
// and a recording screen.
//
// SetUp builds only what the station needs to start at all: company 1 with its settings and
// parameters, the carcass label layout, this workstation, the scale that weighs the carcasses
// before they reach it, a production line and the day's lot of oxen. The carcasses, reference
// lists, occurrences, employees and weighings a case reads, the case (or its file's fixture)
// adds itself through `build`, carcass() and classified(), so what the station reads is in the
// test.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "PlantBuilder.h"
#include "RecordingView.h"
#include "ScopedEnv.h"
#include "TestPlant.h"
#include "db/Query.h"
#include "db/substitute/Substitute.h"
#include "devices/PortNames.h"
#include "session/GlobalLibrary.h"
#include "station/FinalClassificationStation.h"
#include "tools/pty/PseudoTerminal.h"

inline const QDate kToday(2025, 6, 5);
inline const QString kStation = QStringLiteral("CLASSIF-TESTE");

class StationTest : public PlantTest {
  protected:
    using Columns = PlantBuilder::Columns;
    static constexpr int kLabelLayout = 1;

    void SetUp() override {
        PlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        build = std::make_unique<PlantBuilder>(plant().owner(), kToday);
        buildStation();
        // The station reads "today" from the server: put the server on the plant's day.
        db::setSubstituteClockOffset(
            plant().owner(), QDateTime::currentDateTime().secsTo(QDateTime(kToday, QTime(10, 0))));
        data.connectFromHostText(plant().connectionText());
    }
    void TearDown() override {
        station.reset();
        PlantTest::TearDown();
    }

    // An open carcass of the day's lot, an ox. Its record is keyed by its sequence, so a case's
    // queries name the carcass they mean; its badge is the sequence in four digits ("0061").
    int carcass(int sequence, const Columns& columns = {}) {
        return build->carcass(sequence, PlantBuilder::merged({{"ID_REGISTRO_ABATE", sequence},
                                                              {"ID_LOTE_ABATE", lot},
                                                              {"ID_ESPECIE", boi},
                                                              {"SEXO", "M"}},
                                                             columns));
    }
    // A carcass of the day's lot classified on both halves at an ordinary (not DIF) station:
    // half A at `at`, half B half a minute later. The database adds "/sequence" to its badge.
    int classified(int sequence, const QDateTime& at, const Columns& columns = {}) {
        return carcass(sequence, PlantBuilder::merged({{"CLASSIFICADO", 1},
                                                       {"CLASSIFICADO_BANDA_B", 1},
                                                       {"CLASSIFICADO_DIF", 0},
                                                       {"CLASSIFICADO_DIF_BANDA_B", 0},
                                                       {"DATA_CLASSIFICACAO", at},
                                                       {"USUARIO_CLASSIFICACAO", kTestUser},
                                                       {"DATA_CLASS_BANDA_B", at.addSecs(30)},
                                                       {"USUARIO_CLASS_BANDA_B", kTestUser},
                                                       {"ULTIMA_BANDA_CLASSIFICADA", "B"},
                                                       {"ULTIMO_PONTO_ATUALIZADO", "FIN"}},
                                                      columns));
    }
    static QDateTime at(int hour, int minute) { return QDateTime(kToday, QTime(hour, minute)); }

    db::Database& c() { return data.DBXConnection; }
    // Counted: the identification's and the commands' requests for a save are only counted;
    // Stored: they run the station's own save.
    enum class Saves { Counted, Stored };
    void start(Saves s = Saves::Counted) {
        station = std::make_unique<FinalClassificationStation>(
            c(), view, nullptr, s == Saves::Counted ? &counted : nullptr);
        station->create();
        station->startUp();
    }
    void restart(Saves s = Saves::Counted) {
        view = RecordingView();
        start(s);
    }
    QVariantMap binds() const {
        return {{QStringLiteral("dia"), QDateTime(kToday, QTime(0, 0))},
                {QStringLiteral("ontem"), QDateTime(kToday.addDays(-1), QTime(0, 0))},
                {QStringLiteral("agora"), QDateTime(kToday, QTime(10, 0))},
                {QStringLiteral("cedo"), QDateTime(kToday, QTime(7, 0))},
                {QStringLiteral("estacao"), kStation}};
    }
    // Binds only the names the statement uses.
    QVariantMap bindsFor(const QString& sql) const {
        QVariantMap used;
        const QVariantMap all = binds();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (sql.contains(QLatin1Char(':') + it.key()))
                used.insert(it.key(), it.value());
        return used;
    }
    void exec(const QString& sql) { plant().owner().exec(sql, bindsFor(sql)); }
    void exec(const char* sql) { exec(QString::fromUtf8(sql)); }
    QVariant scalar(const char* sql) {
        const QString text = QString::fromUtf8(sql);
        return db::scalar(plant().owner(), text, bindsFor(text));
    }

    // Waits until the day's lists read off the line's path are on screen (a generous guard
    // keeps a broken reader from hanging the run; it is not a measurement).
    void settleLists() {
        for (QDeadlineTimer guard(20000); !guard.hasExpired(); QThread::msleep(1)) {
            QCoreApplication::processEvents();
            if (!station->readingLists())
                break;
        }
    }

    // SEQUENCIA_ABATE of the record the station holds; 0 when it holds none.
    int loadedSequence() const {
        return station->parts().carcass.carregado
                   ? station->parts()
                         .carcass.registro.value(QStringLiteral("SEQUENCIA_ABATE"))
                         .toInt()
                   : 0;
    }
    // What the operator or a keyboard reader types into the badge field, then Enter.
    void typeBadge(const QString& text) {
        view.setText(StationControl::BadgeField, text);
        station->badgeEnter();
    }
    // A keyboard reader typing text and Enter through the station's key handling; true when
    // no key reached the focused control.
    bool typeKeys(const QString& text) {
        bool swallowed = true;
        for (QChar c : text) {
            StationKey k;
            k.key = c.toUpper().unicode();  // Qt's keys for ASCII are the upper-case character
            k.shift = c.isUpper();
            k.text = QString(c);
            swallowed = station->keyPressed(k) && swallowed;
        }
        StationKey enter;
        enter.key = Qt::Key_Return;
        enter.text = QStringLiteral("\r");
        return station->keyPressed(enter) && swallowed;
    }

    std::unique_ptr<PlantBuilder> build;
    int lot = 0;  // the day's lot, on the production line, bought as oxen
    int boi = 0;  // the oxen's species ("BOI")
    devices::PseudoTerminal reader;
    ScopedEnv clientName{"ClientName", kStation};
    ScopedEnv readerPort{portOverrideVariable(QStringLiteral("COM1")).toLatin1().constData(),
                         reader.slavePath()};
    // The labels a stored save prints, on the workstation's one printer.
    QTemporaryDir printerDir;
    QString printedLabels = printerDir.filePath(QStringLiteral("lpt1.txt"));
    ScopedEnv printer{"ZELTA_IMPRESSORA_LPT1", printedLabels};
    TGlobal_Library data;
    RecordingView view;
    int saves = 0;
    // Counts the saves asked for instead of running them.
    struct CountedSaves final : SaveRequest {
        explicit CountedSaves(int& n) : calls(n) {}
        void requestSave() override { ++calls; }
        int& calls;
    } counted{saves};
    std::unique_ptr<FinalClassificationStation> station;

  private:
    void buildStation() {
        build->company();
        // Sequences numbered per company, the per-lot lists shown (country 5860), audit lines
        // written.
        build->settings({{"CODIGO_PAIS_EMPRESA", "5860"}, {"ATIVA_LOG_AUDITORIA", 0}});
        build->carcassLabelLayout(kLabelLayout);
        // A company that classifies each half on its own, from labels that carry badge, date
        // and half ("B"); shows the age panel, the occurrence panel and the recent list; takes
        // the gender given at the first control point without asking it again; prints one
        // label per piece after each save; asks a login for typing badges; and lets another
        // window take the focus (a test runs beside others).
        build->parameters({{"LAYOUT_ETIQUETA_CLASSIFICACAO", kLabelLayout},
                           {"METODO_IDENTIFICA_ANIMAL_ABATE", "B"},
                           {"UTILIZA_DESCLASSIFICACAO_BANDA", 1},
                           {"INFORMAR_IDADE_CLASSIF_FINAL", 1},
                           {"UTILIZA_APONTAMENTO_OCORRENCIA", 1},
                           {"MODO_CLASSIFICACAO_FINAL", 0},
                           {"LOCAL_IMP_ETQ_RASTREABILIDADE", 0},
                           {"INFORMA_GENERO_PRIMEIRO_PONTO", 1},
                           {"CONFIRMAR_GENERO_CLAS_FINAL", 0},
                           {"SOLICITA_SENHA_CLASS_FINAL", 1},
                           {"MANTER_FOCO_CLASS_FINAL", 0},
                           {"UTILIZA_CLASS_AUTO_CARCACA", 0}});
        // A serial reader on COM1, one printer on LPT1; the scale of the same (not DIF) kind,
        // so the station links its weighings.
        build->workstation(kStation);
        build->workstation(QLatin1String(PlantBuilder::kScale));
        lot = build->lot({{"ID_LINHA_PRODUCAO", build->productionLine()}});
        boi = build->species(QStringLiteral("BOI"));
        build->purchased(lot, boi);
    }
};
