#include "ScriptRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "OperatorEcho.h"
#include "devices/Escapes.h"
#include "forms/ui/OperatorBox.h"

namespace {

const QStringList kVerbs{
    QStringLiteral("wait"),   QStringLiteral("key"),   QStringLiteral("type"),
    QStringLiteral("answer"), QStringLiteral("click"), QStringLiteral("texts"),
    QStringLiteral("packet"), QStringLiteral("raw"),   QStringLiteral("close"),
    QStringLiteral("choose"), QStringLiteral("tick"),  QStringLiteral("dialog")};

// The station window the operator works in: the newest visible station form.
bool isStation(const QWidget* w) {
    return w->objectName() == QLatin1String("F_ClassificacaoFinal") ||
           w->objectName() == QLatin1String("F_ClassificacaoFinalPesagem");
}

QWidget* stationWindow() {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && isStation(w))
            found = w;
    return found;
}

// The dialog on screen over the station: the modal one when there is one.
QWidget* openDialog() {
    return operator_screen::openDialog(isStation);
}

// Where a key goes, as on a real keyboard: the dialog on screen, else the station's focused
// control. A station left inactive by a closed dialog is activated again first, as the operator
// would by looking back at it (off screen nothing else does).
QWidget* keyTarget() {
    if (QWidget* dialog = openDialog())
        return dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QWidget* station = stationWindow();
    if (station && !station->isActiveWindow())
        station->activateWindow();
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    if (station && station->focusWidget())
        return station->focusWidget();
    return station;
}

// The row of a drop-down an operator means: "#N" is the N-th row (from 1), anything else the
// row showing that text; -1 when there is none.
int rowOf(const QComboBox* combo, const QString& item) {
    if (item.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const int n = item.mid(1).toInt(&ok);
        return ok && n >= 1 && n <= combo->count() ? n - 1 : -1;
    }
    return combo->findText(item, Qt::MatchExactly);
}

// The drop-downs of the dialog on screen, else of the station.
QList<QComboBox*> dropDowns() {
    QWidget* where = openDialog();
    if (!where)
        where = stationWindow();
    return where ? where->findChildren<QComboBox*>() : QList<QComboBox*>();
}

}  // namespace

ScriptRunner::ScriptRunner(const QString& scriptText, std::function<void()> finished)
    : finished_(std::move(finished)) {
    const QStringList all = scriptText.split(QLatin1Char('\n'));
    for (int i = 0; i < all.size(); ++i) {
        const QString line = all[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString verb = line.section(QLatin1Char(' '), 0, 0).toLower();
        if (!kVerbs.contains(verb))
            throw std::runtime_error(QStringLiteral("script, linha %1: evento desconhecido \"%2\".")
                                         .arg(i + 1)
                                         .arg(verb)
                                         .toStdString());
        lines_ << line;
        lineNumbers_ << i + 1;
    }
}

bool ScriptRunner::usesReader() const {
    for (const QString& line : lines_) {
        const QString verb = line.section(QLatin1Char(' '), 0, 0).toLower();
        if (verb == QLatin1String("packet") || verb == QLatin1String("raw"))
            return true;
    }
    return false;
}

void ScriptRunner::start() {
    QTimer::singleShot(0, this, &ScriptRunner::step);
}

void ScriptRunner::step() {
    if (next_ >= lines_.size()) {
        finish();
        return;
    }
    const QString line = lines_[next_];
    const int number = lineNumbers_[next_];
    ++next_;
    const QString verb = line.section(QLatin1Char(' '), 0, 0).toLower();
    const QString argument = line.section(QLatin1Char(' '), 1);
    try {
        if (verb == QLatin1String("wait")) {
            bool ok = false;
            const int ms = argument.toInt(&ok);
            if (!ok || ms < 0)
                throw std::runtime_error("wait espera milissegundos");
            QTimer::singleShot(ms, this, &ScriptRunner::step);
            return;
        }
        run(verb, argument);
    } catch (const std::exception& e) {
        echoLine(QStringLiteral("SCRIPT ERROR: linha %1: %2")
                     .arg(number)
                     .arg(QString::fromUtf8(e.what())));
        failed_ = true;
        finish();
        return;
    }
    // Let the event just sent be handled (and any dialog it opens be shown) before the next.
    QTimer::singleShot(0, this, &ScriptRunner::step);
}

namespace {

// A grid cell as the operator reads it: a tick shows as [x] or [ ].
QString cellText(const QTableWidgetItem* item) {
    if (!item)
        return {};
    // Items may be ticked by default; only those that hold a tick show one.
    if (!item->data(Qt::CheckStateRole).isValid())
        return item->text();
    const QString tick =
        item->checkState() == Qt::Checked ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    return item->text().isEmpty() ? tick : tick + QLatin1Char(' ') + item->text();
}

// The row of a grid with ticks an operator means: "#N" is the N-th row (from 1), anything else
// the row with a cell showing that text; -1 when there is none.
int gridRowOf(const QTableWidget* grid, const QString& item) {
    if (item.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const int n = item.mid(1).toInt(&ok);
        return ok && n >= 1 && n <= grid->rowCount() ? n - 1 : -1;
    }
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->item(r, c) && grid->item(r, c)->text() == item)
                return r;
    return -1;
}

// The visible grid of the dialog on screen whose first column holds ticks.
QTableWidget* tickGrid() {
    QWidget* dialog = openDialog();
    if (!dialog)
        return nullptr;
    for (QTableWidget* grid : dialog->findChildren<QTableWidget*>())
        if (grid->isVisibleTo(dialog) && grid->rowCount() > 0 && grid->item(0, 0) &&
            grid->item(0, 0)->data(Qt::CheckStateRole).isValid())
            return grid;
    return nullptr;
}

// What the operator sees on the station: its named, visible captions, fields, drop-downs and
// check boxes, and where the focus is.
void echoScreen(QWidget* station) {
    for (QWidget* w : station->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !w->isVisibleTo(station))
            continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            text = label->text();
        else if (const auto* edit = qobject_cast<const QLineEdit*>(w))
            text = edit->text();
        else if (const auto* combo = qobject_cast<const QComboBox*>(w))
            text = combo->currentText();
        else if (const auto* box = qobject_cast<const QCheckBox*>(w))
            text =
                (box->isChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + box->text();
        else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) {
            // A log, one line each.
            for (const QString& line : memo->toPlainText().split(QLatin1Char('\n')))
                if (!line.isEmpty())
                    echoLine(QStringLiteral("TEXT: %1: %2").arg(w->objectName(), line));
            continue;
        } else
            continue;
        echoLine(QStringLiteral("TEXT: %1: %2").arg(w->objectName(), text));
    }
    // Grids row by row (recent carcasses, lot lists, pending occurrences).
    for (const QTableWidget* grid : station->findChildren<QTableWidget*>()) {
        if (grid->objectName().isEmpty() || !grid->isVisibleTo(station))
            continue;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << cellText(grid->item(r, c));
            echoLine(QStringLiteral("ROW: %1: %2%3")
                         .arg(grid->objectName(), cells.join(QStringLiteral(" | ")),
                              r == grid->currentRow() ? QStringLiteral(" <") : QString()));
        }
    }
    // Buttons the operator can see, and whether they answer.
    for (const QAbstractButton* b : station->findChildren<QAbstractButton*>()) {
        if (b->objectName().isEmpty() || !b->isVisibleTo(station) ||
            qobject_cast<const QCheckBox*>(b))
            continue;
        echoLine(QStringLiteral("BUTTON: %1: %2%3")
                     .arg(b->objectName(), QString(b->text()).remove(QLatin1Char('&')),
                          b->isEnabled() ? QString() : QStringLiteral(" (desabilitado)")));
    }
    echoLine(QStringLiteral("SIZE: %1x%2").arg(station->width()).arg(station->height()));
    if (const QWidget* focus = station->focusWidget())
        echoLine(QStringLiteral("FOCUS: ") + focus->objectName());
}

}  // namespace

void ScriptRunner::later(std::function<void()> action) {
    QTimer::singleShot(0, this, std::move(action));
}

void ScriptRunner::run(const QString& verb, const QString& written) {
    // Badge labels carry the slaughter day; a script written once must work on any day.
    const QString argument = QString(written).replace(QStringLiteral("{HOJE}"),
                                                      today_.toString(QStringLiteral("ddMMyyyy")));
    if (verb == QLatin1String("key")) {
        const QKeySequence seq = QKeySequence::fromString(argument);
        if (seq.isEmpty() || seq[0].key() == Qt::Key_unknown)
            throw std::runtime_error(("tecla desconhecida: " + argument).toStdString());
        QWidget* target = keyTarget();
        if (!target)
            throw std::runtime_error("nenhuma janela para receber a tecla");
        // Sent from the event loop: a key that opens a dialog runs that dialog's loop, and the
        // script's next line must run inside it.
        // The control is looked up when the key is pressed, not when the line was read.
        later([key = seq[0].key(), modifiers = seq[0].keyboardModifiers()] {
            if (QWidget* now = keyTarget())
                QTest::keyClick(now, key, modifiers);
        });
    } else if (verb == QLatin1String("type")) {
        QWidget* target = keyTarget();
        if (!target)
            throw std::runtime_error("nenhuma janela para receber o texto");
        // Character by character, each to the control that has the focus when it is typed: a
        // character may move the focus (a digit typed elsewhere goes to the badge field).
        later([argument] {
            for (const QChar c : argument)
                if (QWidget* now = keyTarget())
                    QTest::keyClick(now, c.toLatin1());
        });
    } else if (verb == QLatin1String("answer")) {
        QWidget* dialog = openDialog();
        if (!dialog)
            throw std::runtime_error("nenhuma mensagem na tela para responder");
        if (QAbstractButton* b = operator_screen::buttonOf(dialog, argument)) {
            later([b = QPointer<QAbstractButton>(b)] {
                if (b)
                    b->click();
            });
            return;
        }
        throw std::runtime_error(("a mensagem na tela não tem o botão " + argument).toStdString());
    } else if (verb == QLatin1String("click")) {
        // The dialog on screen's button of that name, else the station's.
        QWidget* dialog = openDialog();
        QAbstractButton* button = dialog ? dialog->findChild<QAbstractButton*>(argument) : nullptr;
        QWidget* station = stationWindow();
        if (!button && station)
            button = station->findChild<QAbstractButton*>(argument);
        if (!button)
            throw std::runtime_error(("botão ou caixa não encontrado: " + argument).toStdString());
        later([button = QPointer<QAbstractButton>(button)] {
            if (button)
                button->click();
        });
    } else if (verb == QLatin1String("choose")) {
        // "choose NAME ITEM": the operator picks a row of a drop-down, as a click on it does.
        const QString name = argument.section(QLatin1Char(' '), 0, 0);
        const QString item = argument.section(QLatin1Char(' '), 1);
        QComboBox* combo = nullptr;
        for (QComboBox* c : dropDowns())
            if (c->objectName() == name)
                combo = c;
        if (!combo)
            throw std::runtime_error(("lista não encontrada: " + name).toStdString());
        const int row = rowOf(combo, item);
        if (row < 0)
            throw std::runtime_error(
                QStringLiteral("a lista %1 não tem a linha %2").arg(name, item).toStdString());
        later([combo = QPointer<QComboBox>(combo), row] {
            if (!combo)
                return;
            combo->setCurrentIndex(row);
            emit combo->activated(row);
        });
    } else if (verb == QLatin1String("tick")) {
        // "tick ITEM": ticks or unticks a row of the dialog's grid with ticks, else an item of
        // its tick list.
        if (QTableWidget* grid = tickGrid()) {
            const int row = gridRowOf(grid, argument);
            if (row < 0)
                throw std::runtime_error(("linha não encontrada: " + argument).toStdString());
            later([grid = QPointer<QTableWidget>(grid), row] {
                if (!grid || !grid->item(row, 0))
                    return;
                QTableWidgetItem* tick = grid->item(row, 0);
                tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked
                                                                      : Qt::Checked);
            });
            return;
        }
        QComboBox* list = nullptr;
        for (QComboBox* c : dropDowns())
            if (c->count() > 0 && c->itemData(0, Qt::CheckStateRole).isValid())
                list = c;
        const int row = list ? rowOf(list, argument) : -1;
        if (row < 0)
            throw std::runtime_error(("item não encontrado: " + argument).toStdString());
        later([list = QPointer<QComboBox>(list), row] {
            if (!list)
                return;
            const bool ticked = list->itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked;
            list->setItemData(row, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            list->update();
        });
    } else if (verb == QLatin1String("texts")) {
        if (QWidget* station = stationWindow())
            echoScreen(station);
    } else if (verb == QLatin1String("dialog")) {
        QWidget* dialog = openDialog();
        if (!dialog)
            throw std::runtime_error("nenhuma janela sobre a estação");
        echoScreen(dialog);
    } else if (verb == QLatin1String("packet") || verb == QLatin1String("raw")) {
        QByteArray bytes = devices::unescapeBytes(argument);
        if (verb == QLatin1String("packet"))
            bytes += '\r';  // the reader ends each badge with a carriage return
        if (!readerLine_ || !readerLine_(bytes))
            throw std::runtime_error("a linha do leitor não aceitou o pacote");
    } else if (verb == QLatin1String("close")) {
        if (QWidget* station = stationWindow())
            station->close();
    }
}

void ScriptRunner::finish() {
    // A dialog still open would keep its own event loop running: answer it by closing.
    while (QWidget* dialog = openDialog()) {
        echoLine(QStringLiteral("ANSWER: fechada ao fim do script"));
        dialog->close();
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    if (finished_)
        finished_();
}
