#pragma once
// Plays the game binary headless, as a tester runs it: the script's lines go to
// script.jsonl in the test's folder, the game keeps its data in data/ there and writes its
// trace to trace.jsonl, which comes back a line at a time. A run that does not end with
// status 0 fails the test.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace test_support {

// `arguments` follow the game's own options (the script, trace and data folder's).
std::vector<nlohmann::json> PlayHeadless(const platform_test::TempDir& dir,
                                         const std::vector<nlohmann::json>& script,
                                         const std::string& arguments);

}  // namespace test_support
