#pragma once
// Where things stand in the in-game scene and on which physics layers, shared by the scene
// builder and the content check (world units; +z runs from the board down the platform).
#include <array>

namespace Brisvane {

struct IngameLayout {
  // Physics layers of the play pieces.
  static constexpr int kLetterLayer = 8;
  static constexpr int kCanonLayer = 9;
  static constexpr int kBombLayer = 10;
  static constexpr int kBoosterLayer = 11;
  static constexpr int kTargetLayer = 12;  // targets, coin items, the bosses' own objects

  // Board tiles on z = 0, 2 apart, in board order: the middle one first, then outward
  // left and right. New letters fill the middle of the board first, where a shot reaches
  // the most of the platform's width.
  static constexpr int kTileCount = 5;
  static constexpr std::array<float, kTileCount> kTileX = {0.f, -2.f, 2.f, -4.f, 4.f};
  static constexpr float kBoardZ = 0.f;

  // The finish line in front of the board; enemies enter at the release point.
  static constexpr float kFinishLineZ = 2.f;
  static constexpr float kReleaseZ = 80.f;
};

}  // namespace Brisvane
