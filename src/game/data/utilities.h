#pragma once
// Small helpers shared by the play pieces and screens.
#include <string>

#include "game/data/canon_params.h"
#include "game/data/enums.h"
#include "game/data/letter_params.h"

namespace Brisvane {

class Utilities {
 public:
  // A new record with the firing values of the data asset Letter_Configs/<letter name>.
  // Throws platform::AssetError naming the file when it is missing or malformed.
  static LetterParams GetLetterParams(LetterType letterType);
  // A new record with the values of the data asset Canon_Configs/<model name>.
  // Throws platform::AssetError naming the file when it is missing or malformed.
  static CanonParams GetCanonParams(CanonType canonType);
  // Data assets are parsed once and kept; this forgets them (for a reload, or a test that
  // installs other assets). Switching to another asset store forgets them as well.
  static void ClearAssetCache();

  // The letter a merge of two previous letters gives: the next one, and Z after Z (and
  // for any value outside A..Y).
  static LetterType GetNextLetterType(LetterType previous);

  // The digit a one-character string stands for; anything that is not "0".."8" gives
  // DIGIT_9.
  static DigitType GetDigitType(const std::string& number);

  // Seconds between two shots at bulletPerMinute shots per minute (infinite for 0).
  static float CalculateRateOfFire(int bulletPerMinute);

  // True once the tutorial has been dismissed.
  static bool IsShowTutorial();

  // Health in thousands, rounded to 2 places, shortest form, with "K": 1234 gives "1.23K".
  static std::string ConvertHealth(float health);

  // Hours, minutes and seconds joined by ":", unpadded: 3725 gives "1:2:5".
  static std::string SecondsToTimeFormat(double seconds);
};

}  // namespace Brisvane
