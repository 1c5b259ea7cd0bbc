/*
 * Settings calls all go through g_store, which starts at the in-memory store and is swapped by
 * ScopedProfileStore. Integers are kept as decimal text, so GetProfileInt parses what
 * WriteProfileInt printed, and both kinds share one set of names. Nothing locks the pointer; the
 * swap relies on the main thread, which it asserts.
 */
#include "platform/profile.h"

#include <cassert>
#include <charconv>

#include "platform/main_thread.h"

namespace qm {
namespace {

MemoryProfileStore g_memory_store;
ProfileStore* g_store = &g_memory_store;

}  // namespace

std::optional<std::string> MemoryProfileStore::Read(const std::string& section,
                                                    const std::string& name) {
  const auto found = values_.find({section, name});
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void MemoryProfileStore::Write(const std::string& section, const std::string& name,
                               const std::string& value) {
  values_[{section, name}] = value;
}

// Remembers the store installed before it, so nested scopes must end in reverse order. The store
// is not owned and has to outlive this object.
ScopedProfileStore::ScopedProfileStore(ProfileStore& store) : previous_(g_store) {
  assert(OnMainThread());
  g_store = &store;
}

ScopedProfileStore::~ScopedProfileStore() {
  assert(OnMainThread());
  g_store = previous_;
}

std::string GetProfileString(const std::string& section, const std::string& name,
                             const std::string& fallback) {
  return g_store->Read(section, name).value_or(fallback);
}

std::int32_t GetProfileInt(const std::string& section, const std::string& name,
                           std::int32_t fallback) {
  const std::optional<std::string> text = g_store->Read(section, name);
  if (!text) return fallback;
  std::int32_t value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  // The whole text must be used up: "12" gives 12, while "12x", an empty text or a number beyond
  // 32 bits gives the fallback.
  return error == std::errc() && stop == end ? value : fallback;
}

void WriteProfileString(const std::string& section, const std::string& name,
                        const std::string& value) {
  g_store->Write(section, name, value);
}

void WriteProfileInt(const std::string& section, const std::string& name, std::int32_t value) {
  g_store->Write(section, name, std::to_string(value));
}

}  // namespace qm
