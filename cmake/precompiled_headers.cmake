# Precompiled headers (ORVELLA_PCH) for the test binaries: the standard, GoogleTest and
# JSON headers that nearly every test includes, parsed once instead of once per test
# source. A precompiled header serves only sources compiled with the same flags (GCC
# checks that; -Winvalid-pch with -Werror stops the build when not): the unit tests use
# the one made for orvella_test_support, the end-to-end tests (whose leaderboard helpers
# bring -D_FILE_OFFSET_BITS=64) their own. Only headers from outside the project are
# listed, besides engine/math.h (which sets GLM's options before GLM): a test that misses
# an #include of ours still fails.
#
# The game's libraries get none: their -O2 code then draws GCC 12's false -Warray-bounds
# reports from inside <string>, which a system header otherwise keeps quiet.

set(ORVELLA_TEST_PCH_HEADERS
    <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
    <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string>
    <string_view> <unordered_map> <utility> <vector>
    <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>
    "${CMAKE_SOURCE_DIR}/src/engine/math.h")

if(TARGET orvella_test_support)
  target_precompile_headers(orvella_test_support PRIVATE ${ORVELLA_TEST_PCH_HEADERS})
  target_precompile_headers(orvella_unit_tests REUSE_FROM orvella_test_support)
  target_precompile_headers(orvella_e2e_tests PRIVATE ${ORVELLA_TEST_PCH_HEADERS})
endif()
