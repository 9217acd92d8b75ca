#pragma once
// The browser's localStorage of the page's origin, read and written synchronously: a
// write has reached the browser's storage when the call returns, so a tab closed right
// after keeps it. Keys and values are UTF-8 text.
#include <optional>
#include <string>
#include <vector>

namespace platform::local_storage {

// False when the page may not use it (storage turned off, a sandboxed frame).
bool Available();
std::optional<std::string> Get(const std::string& key);
// False when the browser refused the write (quota full, storage turned off).
bool Set(const std::string& key, const std::string& value);
void Remove(const std::string& key);
// Every key that starts with `prefix`, in no particular order.
std::vector<std::string> KeysWithPrefix(const std::string& prefix);

}  // namespace platform::local_storage
