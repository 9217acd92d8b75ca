#pragma once
// A single-line text entry. A press on it (while interactable) gives it the keyboard
// focus and puts the caret at the pressed spot; a press anywhere else, Enter or Escape
// ends the edit (onEndEdit with the text). While focused, typed text
// (engine::Input::TextEntered) goes in at the caret, up to characterLimit code points
// (0: no limit); Backspace and Delete remove the code point before / after the caret;
// Left, Right, Home and End move it. Control characters are ignored. onValueChanged runs
// on every change, whether typed or set by SetText.
//
// The text is shown by textComponent (a UIText, usually a child) and, while the text is
// empty, placeholder's object is shown instead; both are optional. The caret position
// counts code points, not bytes.
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/ui_action.h"
#include "engine/ui/ui_selectable.h"

namespace engine {

class UIText;

class UIInputField : public UISelectable {
 public:
  Ref<UIText> textComponent;
  Ref<UIText> placeholder;
  int characterLimit = 0;
  float caretBlinkRate = 0.85f;  // blinks per second; 0: always on
  UIAction<const std::string&> onValueChanged;
  UIAction<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text (cut to the limit); the caret moves to the end.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  bool isFocused() const { return focused_; }
  void ActivateInputField();    // takes the focus
  void DeactivateInputField();  // ends the edit (onEndEdit) if focused

  int caretPosition() const { return caret_; }  // code points before the caret
  void SetCaretPosition(int index);
  // The caret's x in the text component's own rectangle, in canvas units.
  float CaretLocalX() const;
  // Whether the caret shows now (focused, in the on phase of its blink).
  bool IsCaretVisible() const;

  // Applies this frame's typing and keys; the event system calls it while focused.
  void ProcessKeyboard();
  void OnPointerDown(Vec2 canvasPoint) override;

  // Called by the event system when the focus moves.
  void SetFocusedFlag(bool focused);

  void OnDisable() override;

 private:
  bool Insert(const std::string& utf8);
  void Changed();
  void SyncDisplay();
  size_t CaretByte() const;

  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
  double focusTime_ = 0.0;
};

}  // namespace engine
