#pragma once
// A grid refilled cell by cell. The station's grids size each column to its contents, and with
// that on every cell set measures the whole column again: a day's list of a few thousand
// halves took seconds per save. While a GridFill lives the columns keep their widths; they are
// measured once, when it ends.

#include <QHeaderView>
#include <QTableWidget>

class GridFill final {
  public:
    GridFill(QTableWidget* grid, qsizetype rows)
        : header_(grid->horizontalHeader()), mode_(header_->sectionResizeMode(0)) {
        header_->setSectionResizeMode(QHeaderView::Interactive);
        grid->setRowCount(static_cast<int>(rows));
    }
    ~GridFill() { header_->setSectionResizeMode(mode_); }
    GridFill(const GridFill&) = delete;
    GridFill& operator=(const GridFill&) = delete;

  private:
    QHeaderView* header_;
    QHeaderView::ResizeMode mode_;
};
