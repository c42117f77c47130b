/*
 * Searches by sequence, not row number, because new carcasses shift the rows: with 12, 11, 10 and
 * 11 remembered, row 1.
 */
#include "RecentListCursor.h"

namespace station {

int rowAfterRefresh(const QList<RecentCarcass>& refreshed, int remembered) {
    if (refreshed.isEmpty() || refreshed.first().sequencia == remembered)
        return 0;
    for (int i = 0; i < refreshed.size(); ++i)
        if (refreshed[i].sequencia == remembered)
            return i;
    return 0;
}

}  // namespace station
