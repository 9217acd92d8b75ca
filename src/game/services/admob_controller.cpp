/*
 * Starts one coroutine for each show call; it waits the delay and ends, with nothing loaded, shown
 * or reported back to the caller.
 */
#include "game/services/admob_controller.h"

namespace Brisvane {

void AdmobController::ShowBannerAd(float delay) { StartCoroutine(CRLoadAndShowBanner(delay)); }
void AdmobController::ShowInterstitialAd(float delay) {
  StartCoroutine(CRShowInterstitialAd(delay));
}
void AdmobController::ShowRewardedAd(float delay) { StartCoroutine(CRShowRewardedAd(delay)); }

// Takes the delay by value, so the suspended coroutine keeps its own copy.
engine::Routine AdmobController::CRLoadAndShowBanner(float delay) {
  co_await engine::WaitForSeconds(delay);
}
engine::Routine AdmobController::CRShowInterstitialAd(float delay) {
  co_await engine::WaitForSeconds(delay);
}
engine::Routine AdmobController::CRShowRewardedAd(float delay) {
  co_await engine::WaitForSeconds(delay);
}

}  // namespace Brisvane
