/*
 * Gives the screens number formatting, switches for referenced elements that do nothing when the
 * reference is empty, and short ways to the services. Handlers can call these without checking
 * each reference first.
 */
#include "game/views/view_helpers.h"

#include "engine/charconv_support.h"
#include "engine/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/services/services_manager.h"
#include "game/services/sound_manager.h"

namespace Brisvane {

namespace {

template <class F>
std::string Shortest(F value) {
  char buffer[64];
  // Plain digits for every value a screen shows; exponent form only far beyond them.
  const auto format =
      value > F(-1e15) && value < F(1e15) ? std::chars_format::fixed : std::chars_format::general;
  // Without a precision, to_chars writes the fewest digits that read back as the same value, so
  // 12.0 gives "12". It adds no terminator, so the string is cut at result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  return std::string(buffer, result.ptr);
}

}  // namespace

// Kept apart from the double version, because 0.1f widened to double would print as
// 0.10000000149011612 instead of 0.1.
std::string ShortestNumber(float value) { return Shortest(value); }
std::string ShortestNumber(double value) { return Shortest(value); }

void SetText(const engine::Ref<engine::UIText>& label, const std::string& text) {
  if (engine::UIText* t = label.Get()) t->text = text;
}

void SetActive(const engine::Ref<engine::UIRect>& rect, bool active) {
  if (engine::UIRect* r = rect.Get()) r->gameObject().SetActive(active);
}

void SetInteractable(const engine::Ref<engine::UIButton>& button, bool interactable) {
  if (engine::UIButton* b = button.Get()) b->interactable = interactable;
}

bool IsActive(const engine::Ref<engine::UIRect>& rect) {
  const engine::UIRect* r = rect.Get();
  return r != nullptr && r->gameObject().activeSelf();
}

void PlayButtonSound() {
  ServicesManager* services = ServicesManager::Instance();
  if (services == nullptr) return;
  if (SoundManager* sound = services->SoundManager()) sound->PlaySound(sound->Button());
}

CoinManager* Wallet() {
  ServicesManager* services = ServicesManager::Instance();
  return services ? services->CoinManager() : nullptr;
}

// Null while there are no services, so callers check the result, as OnClickReviveButton does.
AdManager* Ads() {
  ServicesManager* services = ServicesManager::Instance();
  return services ? services->AdManager() : nullptr;
}

}  // namespace Brisvane
