#include "game/data/letter_comparer.h"

#include <gtest/gtest.h>

namespace Brisvane {
namespace {

// Stands in for a letter piece: only the local position is read.
struct FakePiece {
  struct Position {
    float x, y, z;
  };
  struct Transform {
    Position position;
    const Position& localPosition() const { return position; }
  };
  Transform t;
  const Transform& transform() const { return t; }
};

FakePiece At(float x, float y = 0.f) { return FakePiece{{{x, y, 0.f}}}; }

TEST(LetterComparerTest, OrdersPiecesLeftToRightByLocalX) {
  const LetterComparer comparer;
  EXPECT_EQ(comparer.Compare(At(2.f), At(-1.f)), 1);
  EXPECT_EQ(comparer.Compare(At(-1.f), At(2.f)), -1);
  // Same x, different elsewhere: only x counts.
  EXPECT_EQ(comparer.Compare(At(1.5f, 0.f), At(1.5f, 9.f)), 0);
  const FakePiece left = At(-3.f);
  const FakePiece right = At(3.f);
  EXPECT_EQ(comparer.Compare(&left, &right), -1);
}

}  // namespace
}  // namespace Brisvane
