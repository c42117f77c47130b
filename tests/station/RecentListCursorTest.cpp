#include <gtest/gtest.h>

#include "station/RecentListCursor.h"

namespace {

QList<RecentCarcass> list(std::initializer_list<int> sequences) {
    QList<RecentCarcass> out;
    for (int s : sequences) {
        RecentCarcass c;
        c.sequencia = s;
        out.append(c);
    }
    return out;
}

TEST(RecentListCursor, TheHighlightStaysOnTheOperatorsCarcassWhenNewOnesArrive) {
    struct Case {
        QList<RecentCarcass> refreshed;
        int remembered;
        int row;
    } cases[] = {
        {list({121, 120, 119}), 120, 1},  // 121 arrived on top: still on 120
        {list({120, 119}), 120, 0},       // nothing new
        {list({122, 121}), 120, 0},       // 120 gone from the list: the first row
        {list({}), 120, 0},
        {list({121, 120}), 0, 0},  // the list was not open
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.remembered);
        EXPECT_EQ(station::rowAfterRefresh(k.refreshed, k.remembered), k.row);
    }
}

}  // namespace
