/*
 * Keeps a string and a caret, edits them from typing and keys, and mirrors the text to the display
 * elements. Activating or deactivating only asks the event system, which reports the new focus
 * through SetFocusedFlag, the one place here that writes focused_. Typed edits end in Changed,
 * which refreshes the display before handlers run. Byte offsets are worked out from the caret when
 * needed, because the caret counts code points.
 */
#include "engine/ui/ui_input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/engine_impl.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/time.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

// The text cut to `limit` code points (0: no limit), without control characters.
std::string Sanitize(const std::string& in, int limit) {
  std::string out;
  size_t count = 0;
  for (size_t pos = 0; pos < in.size();) {
    const char32_t c = Utf8::Next(in, pos);
    if (c < 0x20 || c == 0x7F) continue;
    // Tested after the control characters are skipped, so they do not use up the limit.
    if (limit > 0 && count >= size_t(limit)) break;
    Utf8::Append(out, c);
    ++count;
  }
  return out;
}

}  // namespace

size_t UIInputField::CaretByte() const { return Utf8::OffsetOf(text_, size_t(caret_)); }

void UIInputField::SetText(const std::string& text) {
  const std::string before = text_;
  SetTextWithoutNotify(text);
  // Compares the cleaned text, so with a limit of 3, setting "abcd" over "abc" notifies nobody.
  if (text_ != before) onValueChanged.Invoke(text_);
}

void UIInputField::SetTextWithoutNotify(const std::string& text) {
  text_ = Sanitize(text, characterLimit);
  caret_ = int(Utf8::Length(text_));
  SyncDisplay();
}

void UIInputField::SetCaretPosition(int index) {
  caret_ = std::clamp(index, 0, int(Utf8::Length(text_)));
  focusTime_ = Time::RealSinceStart();  // a moved caret shows at once
}

void UIInputField::ActivateInputField() {
  if (!IsInteractable()) return;
  UIEventSystem::Current().SetFocus(this);
}

void UIInputField::DeactivateInputField() {
  if (focused_) UIEventSystem::Current().SetFocus(nullptr);
}

void UIInputField::SetFocusedFlag(bool focused) {
  // A repeated call with the same flag does nothing, so onEndEdit runs once for each loss of
  // focus.
  if (focused == focused_) return;
  focused_ = focused;
  if (focused) {
    focusTime_ = Time::RealSinceStart();
    caret_ = std::clamp(caret_, 0, int(Utf8::Length(text_)));
  } else {
    onEndEdit.Invoke(text_);
  }
}

void UIInputField::OnDisable() {
  // The event system belongs to the engine, so it is not asked for once the engine is gone.
  if (focused_ && Engine::Exists()) UIEventSystem::Current().SetFocus(nullptr);
}

void UIInputField::OnPointerDown(Vec2 canvasPoint) {
  ActivateInputField();
  // The caret goes to the code-point boundary nearest the press.
  UIText* shown = textComponent.Get();
  UIRect* rect = shown ? shown->rectTransform() : nullptr;
  if (!shown || !rect) {
    SetCaretPosition(int(Utf8::Length(text_)));
    return;
  }
  const UIRect::Placement p = rect->Resolve();
  // A flattened element has no inverse map; the caret then stays where it was.
  if (std::abs(glm::determinant(p.toCanvas)) < 1e-12f) return;
  const Vec2 local = Vec2(glm::inverse(p.toCanvas) * glm::vec3(canvasPoint, 1.f));
  const TextLayout layout = shown->Layout(p.local);
  // CaretLocalX starts from the same first-line x, so a press and the caret it places agree.
  const float lineX = p.local.min.x + (layout.lines.empty() ? 0.f : layout.lines[0].x);
  const FontMetrics& metrics = FontLibrary::Get(shown->fontName);
  // Scales the font's advances so that one line height equals fontSize.
  const float size = shown->fontSize / metrics.LineHeight();
  int best = 0, index = 0;
  float bestDist = std::abs(local.x - lineX);
  float x = lineX;
  for (size_t pos = 0; pos < text_.size();) {
    const char32_t c = Utf8::Next(text_, pos);
    x += metrics.Advance(c) * size;
    ++index;
    // With advances of 10 from x = 0, a press at 14 is 14, 4 and 6 away from the first three
    // boundaries, so the caret goes to 1. A tie keeps the earlier boundary.
    if (std::abs(local.x - x) < bestDist) {
      bestDist = std::abs(local.x - x);
      best = index;
    }
  }
  SetCaretPosition(best);
}

float UIInputField::CaretLocalX() const {
  const UIText* shown = textComponent.Get();
  if (!shown) return 0.f;
  const UIRect* rect = shown->rectTransform();
  const Rect local = rect ? rect->Resolve().local : Rect();
  const TextLayout layout = shown->Layout(local);
  const float lineX = local.min.x + (layout.lines.empty() ? 0.f : layout.lines[0].x);
  const FontMetrics& metrics = FontLibrary::Get(shown->fontName);
  return lineX + TextLayout::Measure(text_, 0, CaretByte(), metrics,
                                     shown->fontSize / metrics.LineHeight());
}

bool UIInputField::IsCaretVisible() const {
  if (!focused_) return false;
  if (caretBlinkRate <= 0.f) return true;
  // Counts blinks since the last focus, edit or caret move; the first half of each shows the
  // caret. At 0.85 blinks per second it shows for about 0.59 s, then hides as long.
  const double phase = (Time::RealSinceStart() - focusTime_) * double(caretBlinkRate);
  return phase - std::floor(phase) < 0.5;
}

bool UIInputField::Insert(const std::string& utf8) {
  bool changed = false;
  // Starts at the present length, so the limit covers the whole text: with 4 of 5 code points
  // used, typing "ab" adds only "a".
  size_t count = Utf8::Length(text_);
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t c = Utf8::Next(utf8, pos);
    if (c < 0x20 || c == 0x7F) continue;
    if (characterLimit > 0 && count >= size_t(characterLimit)) break;
    std::string piece;
    Utf8::Append(piece, c);
    // The byte offset is looked up again for each piece, since the one before may have taken
    // several bytes.
    text_.insert(CaretByte(), piece);
    ++caret_;
    ++count;
    changed = true;
  }
  return changed;
}

void UIInputField::ProcessKeyboard() {
  if (!focused_) return;
  if (Insert(Input::TextEntered())) Changed();
  // Keys in the order they came; Enter or Escape ends the edit and the rest waits.
  const std::vector<Key> keys = Impl().keysThisFrame;
  for (Key k : keys) {
    // Tested before each key because an onValueChanged handler can end the focus too.
    if (!focused_) break;
    const size_t at = CaretByte();
    switch (k) {
      case Key::Backspace:
        if (caret_ > 0) {
          // Removes a whole code point: in "aé" with the caret at 2, bytes 1 and 2 go and the
          // caret drops to 1.
          const size_t from = Utf8::PrevBoundary(text_, at);
          text_.erase(from, at - from);
          --caret_;
          Changed();
        }
        break;
      case Key::Delete:
        // The caret keeps its index, as only text after it is removed.
        if (at < text_.size()) {
          const size_t to = Utf8::NextBoundary(text_, at);
          text_.erase(at, to - at);
          Changed();
        }
        break;
      case Key::Left:
        // May pass -1 at the start of the text; SetCaretPosition clamps it to 0.
        SetCaretPosition(caret_ - 1);
        break;
      case Key::Right:
        SetCaretPosition(caret_ + 1);
        break;
      case Key::Home:
        SetCaretPosition(0);
        break;
      case Key::End:
        SetCaretPosition(int(Utf8::Length(text_)));
        break;
      case Key::Enter:
      case Key::Escape:
        DeactivateInputField();
        break;
      case Key::None:
        break;
    }
  }
}

void UIInputField::Changed() {
  focusTime_ = Time::RealSinceStart();
  SyncDisplay();
  onValueChanged.Invoke(text_);
}

void UIInputField::SyncDisplay() {
  if (UIText* shown = textComponent.Get()) shown->text = text_;
  if (UIText* ph = placeholder.Get()) ph->gameObject().SetActive(text_.empty());
}

}  // namespace engine
