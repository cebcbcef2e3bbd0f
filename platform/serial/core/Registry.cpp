/*
 * Keeps one process-wide table of the classes that can be found by canonical .NET name or by C++
 * type. The two Add functions build an entry and hand it to Insert, which takes the lock
 * exclusively, while lookups share it. Entries are not removed, so a returned pointer stays valid
 * after the lock is released.
 */
#include "platform/serial/core/Registry.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/serial/core/NetNames.h"
#include "platform/serial/core/SerializationException.h"

namespace serial {
namespace {

// byName and unnamed own the entries; byType only points into them.
struct Table {
  std::shared_mutex mutex;
  std::map<std::string, std::unique_ptr<RegisteredClass>, std::less<>> byName;
  std::vector<std::unique_ptr<RegisteredClass>> unnamed;
  std::unordered_map<std::type_index, const RegisteredClass*> byType;
};

Table& TheTable() {
  static Table table;
  return table;
}

void Insert(std::unique_ptr<RegisteredClass> entry) {
  Table& table = TheTable();
  std::unique_lock lock(table.mutex);
  if (entry->name.empty()) {
    // A record without a .NET name: found by type only (JSON of a runtime class).
    auto& slot = table.byType[std::type_index(*entry->cppType)];
    // A repeated registration finds the slot filled, and the new entry is dropped.
    if (!slot) {
      slot = entry.get();
      table.unnamed.push_back(std::move(entry));
    }
    return;
  }
  auto known = table.byName.find(entry->name);
  if (known != table.byName.end()) {
    // The same class under the same name is a repeat and is ignored; another class would make the
    // name ambiguous.
    if (*known->second->cppType == *entry->cppType) return;
    throw SerializationException("two classes are registered as " + entry->name);
  }
  table.byType[std::type_index(*entry->cppType)] = entry.get();
  // Copied first, because the entry that holds the name is moved in the same call.
  std::string name = entry->name;
  table.byName.emplace(std::move(name), std::move(entry));
}

}  // namespace

void Registry::AddRecord(const RecordDesc& record) {
  auto entry = std::make_unique<RegisteredClass>();
  // FullName throws for an unnamed record, so its name stays empty and Insert files it by type.
  if (!record.netName.empty()) entry->name = NetNames::Canonical(NetNames::FullName(record));
  entry->cppType = record.cppType;
  entry->record = &record;
  Insert(std::move(entry));
}

void Registry::AddBoxed(const std::type_info& boxType, const TypeDesc& value,
                        std::shared_ptr<Object> (*create)(), void* (*valueOf)(Object*)) {
  if (value.kind != TypeKind::List && value.kind != TypeKind::Array && value.kind != TypeKind::Dictionary)
    throw SerializationException("only lists, arrays and dictionaries are boxed");
  auto entry = std::make_unique<RegisteredClass>();
  entry->name = NetNames::CanonicalName(value);
  entry->cppType = &boxType;
  entry->boxed = &value;
  entry->createBoxed = create;
  entry->boxedValue = valueOf;
  Insert(std::move(entry));
}

const RegisteredClass* Registry::FindByName(std::string_view canonicalName) {
  Table& table = TheTable();
  std::shared_lock lock(table.mutex);
  auto found = table.byName.find(canonicalName);
  return found == table.byName.end() ? nullptr : found->second.get();
}

const RegisteredClass* Registry::FindByType(const std::type_info& type) {
  Table& table = TheTable();
  std::shared_lock lock(table.mutex);
  auto found = table.byType.find(std::type_index(type));
  return found == table.byType.end() ? nullptr : found->second;
}

const RecordDesc* Registry::RecordOfType(const std::type_info& type) {
  const RegisteredClass* entry = FindByType(type);
  // Also null for a registered box, whose entry has no record.
  return entry ? entry->record : nullptr;
}

}  // namespace serial
