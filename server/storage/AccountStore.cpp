/*
 * Reads and writes the users and devices tables. The finders differ only in the condition they
 * hand to FindOne, which runs the query and copies the row into an Account. Create and Update make
 * their changes inside a transaction. The account count stays in memory after its first read, so
 * Create has to keep it in step.
 */
#include "server/storage/AccountStore.h"

#include "server/storage/Database.h"
#include "server/storage/Statement.h"
#include "server/storage/Transaction.h"

namespace DevServer {

// `where` becomes part of the SQL, so it must be fixed text using ?1 for the value, which is bound
// instead. The column numbers below follow the SELECT list, so the two must change together.
std::optional<Account> AccountStore::FindOne(const std::string& where, const std::string& value) {
  auto st = db_.Prepare(
      "SELECT id, username, display_name, avatar_url, lang_tag, location, timezone, metadata, create_time, "
      "update_time FROM users WHERE " + where);
  st.Bind(1, value);
  if (!st.Step()) return std::nullopt;
  Account a;
  a.id = st.Text(0);
  a.username = st.Text(1);
  a.displayName = st.Text(2);
  a.avatarUrl = st.Text(3);
  a.langTag = st.Text(4);
  a.location = st.Text(5);
  a.timezone = st.Text(6);
  a.metadata = st.Text(7);
  a.createTime = st.Int64(8);
  a.updateTime = st.Int64(9);
  return a;
}

std::optional<Account> AccountStore::FindById(const std::string& id) { return FindOne("id = ?1", id); }

// An unknown device makes the subquery NULL, which equals no id, so the result is empty.
std::optional<Account> AccountStore::FindByDevice(const std::string& deviceId) {
  return FindOne("id = (SELECT user_id FROM devices WHERE id = ?1)", deviceId);
}

std::optional<Account> AccountStore::FindByUsername(const std::string& username) {
  return FindOne("username = ?1", username);
}

bool AccountStore::UsernameTaken(const std::string& username) { return FindByUsername(username).has_value(); }

int AccountStore::Count() {
  if (count_ < 0) {
    auto st = db_.Prepare("SELECT COUNT(*) FROM users");
    st.Step();
    count_ = st.Int(0);
  }
  return count_;
}

Account AccountStore::Create(const std::string& id, const std::string& deviceId, const std::string& username,
                             int64_t now) {
  Transaction tx(db_);
  db_.Prepare("INSERT INTO users (id, username, create_time, update_time) VALUES (?1, ?2, ?3, ?3)")
      .Bind(1, id)
      .Bind(2, username)
      .Bind(3, now)
      .Run();
  db_.Prepare("INSERT INTO devices (id, user_id) VALUES (?1, ?2)").Bind(1, deviceId).Bind(2, id).Run();
  tx.Commit();
  // Comes after the commit so that a failed insert isn't counted. While the count is still -1, the
  // next Count reads the new row itself.
  if (count_ >= 0) ++count_;
  return *FindById(id);
}

void AccountStore::Update(const std::string& id, const AccountUpdate& u, int64_t now) {
  // An unset field is left alone, while an empty string is written. With no field set, update_time
  // doesn't change either.
  auto set = [&](const char* column, const std::optional<std::string>& value) {
    if (!value) return;
    db_.Prepare(std::string("UPDATE users SET ") + column + " = ?1, update_time = ?2 WHERE id = ?3")
        .Bind(1, *value)
        .Bind(2, now)
        .Bind(3, id)
        .Run();
  };
  Transaction tx(db_);
  set("username", u.username);
  set("display_name", u.displayName);
  set("avatar_url", u.avatarUrl);
  set("lang_tag", u.langTag);
  set("location", u.location);
  set("timezone", u.timezone);
  tx.Commit();
}

std::vector<std::string> AccountStore::Devices(const std::string& userId) {
  auto st = db_.Prepare("SELECT id FROM devices WHERE user_id = ?1 ORDER BY id");
  st.Bind(1, userId);
  std::vector<std::string> out;
  while (st.Step()) out.push_back(st.Text(0));
  return out;
}

}  // namespace DevServer
