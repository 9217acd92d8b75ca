/*
 * Reaches the browser's localStorage through small JavaScript functions and wraps them in C++
 * calls on std::string. Each script catches its own exceptions, so a refusal arrives as 0, null or
 * a shorter list and does not unwind into C++. Text comes back as a heap copy that Take turns into
 * a string, and a key list crosses as one JSON array.
 */
#include "platform/web/local_storage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

// Each function answers a malloc'ed UTF-8 string (or null), freed by the caller.
// clang-format off
EM_JS(int, orvella_storage_available, (), {
  try {
    var probe = "__orvella_probe__";
    // Only a real write shows that storage works: the object can be there and still throw when
    // used.
    window.localStorage.setItem(probe, "1");
    window.localStorage.removeItem(probe);
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// clang-format off
EM_JS(char*, orvella_storage_get, (const char* key), {
  try {
    var value = window.localStorage.getItem(UTF8ToString(key));
    // An empty stored value is not null, so it comes back as an empty string and stays distinct
    // from a missing key.
    return value == null ? 0 : allocateUTF8(value);
  } catch (e) {
    return 0;
  }
});
// clang-format on

// clang-format off
EM_JS(int, orvella_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// clang-format off
EM_JS(void, orvella_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});
// clang-format on

// clang-format off
EM_JS(char*, orvella_storage_keys, (const char* prefix), {
  var keys = [];
  try {
    var p = UTF8ToString(prefix);
    for (var i = 0; i < window.localStorage.length; ++i) {
      var k = window.localStorage.key(i);
      // Searching backwards from index 0 can match only at the start: "ab" gives 0 in "abc" and -1
      // in "xab".
      if (k != null && k.lastIndexOf(p, 0) == 0) keys.push(k);
    }
  } catch (e) {
  }
  return allocateUTF8(JSON.stringify(keys));
});
// clang-format on

namespace platform::local_storage {

namespace {

std::optional<std::string> Take(char* text) {
  if (text == nullptr) return std::nullopt;
  std::string value(text);
  std::free(text);
  return value;
}

}  // namespace

bool Available() { return orvella_storage_available() != 0; }

std::optional<std::string> Get(const std::string& key) {
  return Take(orvella_storage_get(key.c_str()));
}

bool Set(const std::string& key, const std::string& value) {
  return orvella_storage_set(key.c_str(), value.c_str()) != 0;
}

void Remove(const std::string& key) { orvella_storage_remove(key.c_str()); }

std::vector<std::string> KeysWithPrefix(const std::string& prefix) {
  const std::optional<std::string> text = Take(orvella_storage_keys(prefix.c_str()));
  std::vector<std::string> keys;
  if (!text) return keys;
  // With exceptions off, unreadable text gives a discarded value, which fails the array test
  // below.
  const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
  if (!list.is_array()) return keys;
  for (const nlohmann::json& k : list)
    if (k.is_string()) keys.push_back(k.get<std::string>());
  return keys;
}

}  // namespace platform::local_storage
