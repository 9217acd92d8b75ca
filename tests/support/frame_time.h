#pragma once
// One frame of game time at the 60 frames a second the game runs at: the step of the test
// world and of the tests that drive a bare engine.
namespace test_support {

inline constexpr float kFrameSeconds = 1.f / 60.f;

}  // namespace test_support
