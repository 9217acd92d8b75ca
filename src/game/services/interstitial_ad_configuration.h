#pragma once
// One interstitial rule: on every N-th announcement of a session state, try the listed
// networks in order. Plain data filled from the services' settings file.
#include <cstdint>
#include <vector>

#include "game/data/enums.h"

namespace Brisvane {

struct InterstitialAdConfiguration {
  IngameState ingameStateWhenShowingAd = IngameState::Ingame_CompleteLevel;
  std::int32_t ingameStateAmountWhenShowingAd = 3;
  float delayTimeWhenShowingAd = 2.f;
  std::vector<InterstitialAdType> listInterstitialAdType;

  IngameState IngameStateWhenShowingAd() const { return ingameStateWhenShowingAd; }
  std::int32_t IngameStateAmountWhenShowingAd() const { return ingameStateAmountWhenShowingAd; }
  float DelayTimeWhenShowingAd() const { return delayTimeWhenShowingAd; }
  const std::vector<InterstitialAdType>& ListInterstitialAdType() const {
    return listInterstitialAdType;
  }
};

}  // namespace Brisvane
