#pragma once
// Where things stand in the in-game scene and on which physics layers, shared by the scene
// builder and the content check (world units; +z runs from the board down the platform).
#include <array>

#include "engine/math.h"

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

  // The camera stands well behind and above the board with a long lens: the far end of
  // the platform is little more than twice as far from it as the board, so a target is
  // already readable where it enters while the board sits low in a portrait view, above
  // the banner, and the release point below the top corners' panels. It looks down on
  // the board at 31 degrees: a finger on a letter's body meets the ground within a
  // letter's reach of it, so a letter dropped on its twin as seen merges.
  static constexpr engine::Vec3 kCameraPosition{0.f, 23.f, -38.f};
  static constexpr engine::Vec3 kCameraLookAt{0.f, 0.f, 26.f};
  static constexpr float kCameraFieldOfView = 30.f;  // vertical, degrees

  // A target's numerals are drawn this much larger than the glyphs' 1.2 units (its
  // collider stays as it is), 1.5 units tall; its health label is kTargetLabelSize world
  // units per line, centred kTargetLabelY above the ground. At 540 x 960 the numerals are
  // 22 px tall at the release point and the label's digits 12 px.
  static constexpr float kDigitScale = 1.25f;
  static constexpr float kTargetLabelSize = 1.4f;
  static constexpr float kTargetLabelY = 2.4f;
};

}  // namespace Brisvane
