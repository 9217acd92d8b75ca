#pragma once
// A configuration value that cannot be read: names where it sits (a key path such as
// "listTargetConfiguration[2].frequency") and what is wrong with it.
#include <stdexcept>
#include <string>
#include <utility>

namespace Brisvane {

class ConfigError : public std::runtime_error {
 public:
  ConfigError(std::string path, std::string problem)
      : std::runtime_error(path.empty() ? problem : path + ": " + problem),
        path_(std::move(path)),
        problem_(std::move(problem)) {}

  const std::string& Path() const { return path_; }
  const std::string& Problem() const { return problem_; }

  // The same error one level further out: "[2]" or "list" before the current path.
  ConfigError Within(const std::string& outer) const {
    if (path_.empty()) return ConfigError(outer, problem_);
    const bool index = path_.front() == '[';
    return ConfigError(outer + (index ? "" : ".") + path_, problem_);
  }

 private:
  std::string path_;
  std::string problem_;
};

}  // namespace Brisvane
