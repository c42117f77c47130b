#pragma once
// The database connection as the station sees it: once an error reached the operator, the next
// badge first checks the connection and opens it again when the server dropped it.

class StationFrame;

namespace db {
class Database;
}

class ConnectionWatch final {
  public:
    ConnectionWatch(db::Database& db, StationFrame& frame) : db_(db), frame_(frame) {}

    void suspect();
    // Reconnects when suspected and the server dropped the session.
    void check();
    void showConnected();

  private:
    db::Database& db_;
    StationFrame& frame_;
    bool suspect_ = false;
};
