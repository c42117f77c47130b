#pragma once
// Nothing an operator reads on a window may be cut off: by the window's edge, by a control too
// narrow for its caption, or by a grid column narrower than its title.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

inline void expectReadable(const QWidget* window) {
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty())
            continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        EXPECT_TRUE(window->rect().contains(r)) << w->objectName().toStdString() << " is clipped";
        QString text;
        int room = w->width();
        if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap()) {
            text = l->text();
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            text = group->title();
            room -= 4;  // the frame's edge
        } else if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
            text = box->text();
            room -= 24;  // the box itself
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            text = button->text();
            room -= 8;  // the frame
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            // The longest choice, beside the drop-down's arrow.
            for (int i = 0; i < combo->count(); ++i)
                if (combo->itemText(i).size() > text.size())
                    text = combo->itemText(i);
            room -= combo->styleSheet().isEmpty() ? 28 : 13;
        }
        if (const auto* table = qobject_cast<const QTableView*>(w); table && table->model()) {
            const QHeaderView* header = table->horizontalHeader();
            for (int c = 0; c < table->model()->columnCount(); ++c) {
                if (header->isSectionHidden(c))
                    continue;
                const QString caption = table->model()->headerData(c, Qt::Horizontal).toString();
                EXPECT_LE(header->fontMetrics().horizontalAdvance(caption) + 6,
                          header->sectionSize(c))
                    << w->objectName().toStdString() << " cuts \"" << caption.toStdString() << "\"";
            }
        }
        text.remove(QLatin1Char('&'));
        EXPECT_LE(w->fontMetrics().horizontalAdvance(text), room)
            << w->objectName().toStdString() << " cuts \"" << text.toStdString() << "\" in "
            << room;
    }
}
