#pragma once
// Where the highlight goes when the recent-carcasses list is refreshed under the operator.

#include <QList>

#include "StationLists.h"

namespace station {

// The row to highlight after a refresh: the row of the sequence the operator had highlighted
// when a new carcass came in on top, else the first row. remembered is 0 when the list was not
// open.
int rowAfterRefresh(const QList<RecentCarcass>& refreshed, int remembered);

}  // namespace station
