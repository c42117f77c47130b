#pragma once
// The ids the save looks up by the description the operator chose (species, destination,
// typification, quality, age, address): reference rows that do not change during a shift, read
// once per start-up instead of on every save. A description not found is not kept, so a row
// added meanwhile is found on the next save.

#include <QHash>
#include <QString>
#include <QVariant>

namespace db {
class Database;
}

class DescriptionIds final {
  public:
    // BuscaCampo(db, table, column, "DESCRICAO", description, condition), remembered.
    QVariant id(db::Database& db, const QString& table, const QString& column,
                const QString& description, const QString& condition = {});
    // At start-up: the reference rows are read again.
    void clear() { ids_.clear(); }

  private:
    QHash<QString, QVariant> ids_;
};
