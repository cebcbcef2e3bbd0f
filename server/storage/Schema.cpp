/*
 * Runs one SQL script that lays out the tables and the indexes on them. Each statement says IF NOT
 * EXISTS, so running it on a filled file leaves the tables and their rows as they are. For the
 * same reason, a column added to the text here does not reach a table that already exists.
 */
#include "server/storage/Schema.h"

#include "server/storage/Database.h"

namespace DevServer {

// The keys carry rules that writers must expect to fail on: usernames clash regardless of ASCII
// case, so "Bob" and "bob" cannot both exist, a user has at most one row in invites, and an
// inviter has one reward per sort_order. The index storage_by_user is needed because user_id comes
// last in the storage key, which cannot serve a search by user alone.
void Schema::Apply(Database& db) {
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS users (
  id TEXT PRIMARY KEY,
  username TEXT NOT NULL UNIQUE COLLATE NOCASE,
  display_name TEXT NOT NULL DEFAULT '',
  avatar_url TEXT NOT NULL DEFAULT '',
  lang_tag TEXT NOT NULL DEFAULT 'en',
  location TEXT NOT NULL DEFAULT '',
  timezone TEXT NOT NULL DEFAULT '',
  metadata TEXT NOT NULL DEFAULT '{}',
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS devices (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id)
);
CREATE TABLE IF NOT EXISTS storage (
  collection TEXT NOT NULL,
  key TEXT NOT NULL,
  user_id TEXT NOT NULL,
  value TEXT NOT NULL,
  version TEXT NOT NULL,
  read INTEGER NOT NULL,
  write INTEGER NOT NULL,
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL,
  PRIMARY KEY (collection, key, user_id)
);
CREATE TABLE IF NOT EXISTS leaderboard_records (
  leaderboard_id TEXT NOT NULL,
  owner_id TEXT NOT NULL,
  username TEXT NOT NULL,
  score INTEGER NOT NULL,
  subscore INTEGER NOT NULL,
  num_score INTEGER NOT NULL,
  metadata TEXT NOT NULL,
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL,
  PRIMARY KEY (leaderboard_id, owner_id)
);
CREATE TABLE IF NOT EXISTS invites (
  user_id TEXT PRIMARY KEY,
  inviter_id TEXT NOT NULL,
  create_time INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS invite_rewards (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  inviter_id TEXT NOT NULL,
  sort_order INTEGER NOT NULL,
  reward_id INTEGER NOT NULL,
  friend_id TEXT NOT NULL,
  enabled INTEGER NOT NULL,
  received INTEGER NOT NULL,
  create_time INTEGER NOT NULL,
  UNIQUE (inviter_id, sort_order)
);
CREATE TABLE IF NOT EXISTS slot_state (
  user_id TEXT NOT NULL,
  slot TEXT NOT NULL,
  free_spins INTEGER NOT NULL,
  free_spin_bet INTEGER NOT NULL,
  free_spin_lines INTEGER NOT NULL,
  bonus_pending INTEGER NOT NULL,
  PRIMARY KEY (user_id, slot)
);
CREATE TABLE IF NOT EXISTS metrics (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id TEXT NOT NULL,
  event_name TEXT NOT NULL,
  json_data TEXT NOT NULL,
  create_time INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS storage_by_user ON storage (user_id);
CREATE INDEX IF NOT EXISTS metrics_by_user ON metrics (user_id);
)sql");
}

}  // namespace DevServer
