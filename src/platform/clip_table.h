#pragma once
// The clips an audio backend has loaded, by name. A clip is loaded the first time it is
// asked for and kept; one that could not be loaded is kept as a null handle, so a missing
// or broken file is looked for once and plays nothing after that.
#include <string>
#include <unordered_map>
#include <utility>

namespace platform {

// Clip names are file names without extension: letters, digits, '_' and '-'. Anything else
// (a path, a dot, a query) is refused, so a name never reaches outside the sound folder or
// the address music is fetched from.
bool IsClipName(const std::string& clip);

// `Handle` is the library's handle of loaded samples; a value-initialised one is null.
template <typename Handle>
class ClipTable {
 public:
  // The clip's handle, calling `load()` for it on the first ask only; null when it could
  // not be loaded.
  template <typename Load>
  Handle Get(const std::string& clip, Load&& load) {
    if (const auto found = clips_.find(clip); found != clips_.end()) return found->second;
    const Handle handle = std::forward<Load>(load)();
    clips_.emplace(clip, handle);
    return handle;
  }

  // The clip's handle without loading it: null when it was never loaded or could not be.
  Handle Find(const std::string& clip) const {
    const auto found = clips_.find(clip);
    return found == clips_.end() ? Handle{} : found->second;
  }

  // Whether the clip was asked for before, loaded or not.
  bool Contains(const std::string& clip) const { return clips_.count(clip) != 0; }

  // Keeps what a load that finished later (a fetch) brought for the clip.
  void Keep(const std::string& clip, Handle handle) { clips_.insert_or_assign(clip, handle); }

  // Calls `release(handle)` for every clip that was loaded, to free them.
  template <typename Release>
  void ForEachLoaded(Release&& release) const {
    for (const auto& entry : clips_)
      if (entry.second != Handle{}) release(entry.second);
  }

 private:
  std::unordered_map<std::string, Handle> clips_;
};

}  // namespace platform
