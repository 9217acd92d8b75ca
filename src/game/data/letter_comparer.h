#pragma once
// Orders letter pieces from left to right by the local x of their position. Works on any
// piece that exposes transform().localPosition().x, and on pointers to such pieces.
#include <concepts>

namespace Brisvane {

template <typename T>
concept HasLocalPosition = requires(const T& piece) {
  { piece.transform().localPosition().x } -> std::convertible_to<float>;
};

class LetterComparer {
 public:
  // 1 when x1 is greater than x2, -1 when smaller, 0 when equal.
  static int Compare(float x1, float x2) {
    if (x1 > x2) return 1;
    if (x1 < x2) return -1;
    return 0;
  }
  template <HasLocalPosition T>
  int Compare(const T& l1, const T& l2) const {
    return Compare(static_cast<float>(l1.transform().localPosition().x),
                   static_cast<float>(l2.transform().localPosition().x));
  }
  template <HasLocalPosition T>
  int Compare(const T* l1, const T* l2) const {
    return Compare(*l1, *l2);
  }
};

}  // namespace Brisvane
