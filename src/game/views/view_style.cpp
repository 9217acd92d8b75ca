/*
 * Builds UI elements in code for the screens' templates. Rect and Fill create a child object with
 * a UIRect, while Picture, the first Label and Button add components to the object of a rect they
 * are given, so an element is placed first and dressed afterwards. The functions keep no state and
 * return a reference to a component they added, which the caller can adjust further.
 */
#include "game/views/view_style.h"

#include "engine/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace Brisvane::ViewStyle {

engine::UIRect& Rect(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                     engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot) {
  engine::GameObject* go = engine::CreateGameObject(name, &parent.transform());
  auto& rect = go->AddComponent<engine::UIRect>();
  rect.SetAnchors(anchor);
  rect.pivot = pivot;
  rect.anchoredPosition = pos;
  rect.sizeDelta = size;
  return rect;
}

engine::UIRect& Fill(engine::GameObject& parent, const std::string& name, float inset) {
  engine::GameObject* go = engine::CreateGameObject(name, &parent.transform());
  auto& rect = go->AddComponent<engine::UIRect>();
  rect.SetStretch();
  // On a stretched rect sizeDelta is relative to the parent's size, so an inset of 20 gives -40 on
  // each axis, 20 for each of the two opposite sides.
  rect.sizeDelta = engine::Vec2(-2.f * inset);
  return rect;
}

engine::UIImage& Backdrop(engine::GameObject& root, const std::string& name,
                          const engine::Color& color) {
  engine::UIRect& rect = Fill(root, name);
  rect.extendToScreenEdges = true;
  return Picture(rect, "", color, true);
}

engine::UIImage& Picture(engine::UIRect& rect, const std::string& sprite,
                         const engine::Color& color, bool takesPresses) {
  auto& image = rect.gameObject().AddComponent<engine::UIImage>();
  image.sprite = sprite;
  image.color = color;
  // Off unless asked for, since a decorative picture that is a raycast target could catch presses
  // meant for an element beneath it.
  image.raycastTarget = takesPresses;
  return image;
}

engine::UIText& Label(engine::UIRect& rect, const std::string& text, float size,
                      const engine::Color& color) {
  auto& label = rect.gameObject().AddComponent<engine::UIText>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.alignment = engine::HorizontalAlignment::Center;
  label.verticalAlignment = engine::VerticalAlignment::Middle;
  label.wrap = false;
  label.shadow = true;
  label.shadowOffset = engine::Vec2(0.f, -4.f);
  label.shadowColor = engine::Color(0.f, 0.f, 0.f, 0.35f);
  return label;
}

engine::UIText& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                      float size, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 box,
                      const engine::Color& color) {
  // The pivot is left at Rect's default, the centre, so pos places the middle of the box.
  return Label(Rect(parent, name, anchor, pos, box), text, size, color);
}

engine::UIButton& Button(engine::UIRect& rect, const engine::Color& color) {
  // The picture has to take presses here, as Picture's default leaves the raycast target off.
  Picture(rect, "@rounded", color, true);
  auto& button = rect.gameObject().AddComponent<engine::UIButton>();
  button.transition = engine::UISelectable::Transition::ColorTintAndScale;
  return button;
}

}  // namespace Brisvane::ViewStyle
