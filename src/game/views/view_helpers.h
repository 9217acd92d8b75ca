#pragma once
// Small helpers the screens share: numbers as the screens write them, and null-safe
// switches of the referenced elements (a screen's template sets every reference; a test
// screen may leave some out).
#include <string>

#include "engine/object.h"

namespace engine {
class GameObject;
class UIButton;
class UIRect;
class UIText;
}  // namespace engine

namespace Brisvane {

class AdManager;
class CoinManager;

// The shortest decimal form that reads back as the same float: 2.5, 12, 0.75.
std::string ShortestNumber(float value);
// The same for a double.
std::string ShortestNumber(double value);

void SetText(const engine::Ref<engine::UIText>& label, const std::string& text);
void SetActive(const engine::Ref<engine::UIRect>& rect, bool active);
void SetInteractable(const engine::Ref<engine::UIButton>& button, bool interactable);
// Whether the element is active itself (false when it is not set).
bool IsActive(const engine::Ref<engine::UIRect>& rect);

// The button sound every screen handler plays first.
void PlayButtonSound();

// The services, or null.
CoinManager* Wallet();
AdManager* Ads();

}  // namespace Brisvane
