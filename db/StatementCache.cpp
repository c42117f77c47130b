/*
 * Keeps prepared statements keyed by their exact SQL text, so two texts that differ by one blank
 * are prepared separately. An entry goes out through lend, marked as taken, and comes back through
 * give still prepared; makeRoom evicts only entries that are not out.
 */
#include "StatementCache.h"

#include <QSqlError>

#include "DbError.h"

namespace db {

std::shared_ptr<StatementCache::Entry> StatementCache::lend(const QSqlDatabase& db,
                                                            const QString& sql) {
    const auto found = entries_.find(sql);
    if (found != entries_.end()) {
        if (found->second->lent)
            return nullptr;
        found->second->lent = true;
        found->second->lastUse = ++uses_;
        return found->second;
    }
    auto entry = std::make_shared<Entry>(db);
    if (!entry->query.prepare(sql))
        throw engineError(entry->query.lastError());
    // Done after prepare has succeeded, so a text that fails to prepare evicts nothing.
    makeRoom();
    entry->lent = true;
    entry->lastUse = ++uses_;
    entries_.emplace(sql, entry);
    return entry;
}

void StatementCache::give(Entry& entry) {
    entry.query.finish();
    entry.lent = false;
}

void StatementCache::makeRoom() {
    // Statements whose text carries values rather than binds are all different; the least
    // recently used one goes so the connection's prepared statements stay bounded.
    while (entries_.size() >= capacity_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (!it->second->lent &&
                (oldest == entries_.end() || it->second->lastUse < oldest->second->lastUse))
                oldest = it;
        // Every entry is lent: the cache grows past capacity_ rather than drop one in use.
        if (oldest == entries_.end())
            return;
        entries_.erase(oldest);
    }
}

}  // namespace db
