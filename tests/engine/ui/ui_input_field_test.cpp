// Single-line text entry: focus, typing, deleting and caret moves by code point.
#include "engine/ui/ui_input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_text.h"
#include "ui_test_scene.h"

namespace {

using engine::Key;
using engine::Vec2;

class UIInputFieldTest : public ui_test::UIScene {
 protected:
  void SetUp() override {
    UIScene::SetUp();
    auto& bg = Image("name", Vec2(540, 960), Vec2(600, 100));
    field = &bg.gameObject().AddComponent<engine::UIInputField>();
    auto& textRect = Rect("text", Vec2(0), Vec2(0), &bg.gameObject());
    textRect.SetStretch();
    auto& text = textRect.gameObject().AddComponent<engine::UIText>();
    text.fontSize = 50.f;
    field->textComponent = &text;
    auto& phRect = Rect("placeholder", Vec2(0), Vec2(0), &bg.gameObject());
    phRect.SetStretch();
    field->placeholder = &phRect.gameObject().AddComponent<engine::UIText>();
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
  }
  // The engine (in the base) goes after this fixture's lists: a field still focused then
  // ends its edit, and must not record into lists already gone.
  void TearDown() override {
    if (field && field->IsAlive()) {
      field->onValueChanged.RemoveAllListeners();
      field->onEndEdit.RemoveAllListeners();
    }
  }
  void Type(const std::string& utf8, std::vector<Key> keys = {}) {
    engine::Input::FeedText(utf8);
    for (Key k : keys) engine::Input::FeedKey(k);
    engine.Frame(ui_test::kDt);
  }

  engine::UIInputField* field = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(UIInputFieldTest, TypingDeletingAndMovingTheCaretByCodePoint) {
  Type("ignored before focus");
  EXPECT_EQ(field->text(), "");
  Tap(Vec2(540, 960));
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(events().FocusedInputField(), field);

  Type("Zo\xC3\xAB");  // "Zoë": the last letter is two bytes
  EXPECT_EQ(field->caretPosition(), 3);
  EXPECT_FALSE(field->placeholder->gameObject().activeSelf());
  Type("", {Key::Left, Key::Backspace});  // removes the "o"
  EXPECT_EQ(field->text(), "Z\xC3\xAB");
  EXPECT_EQ(field->caretPosition(), 1);
  Type("", {Key::Delete});  // removes the whole "ë"
  EXPECT_EQ(field->text(), "Z");
  Type("A", {Key::Home});  // text first, then the keys of the frame
  EXPECT_EQ(field->text(), "ZA");
  EXPECT_EQ(field->caretPosition(), 0);
  Type("", {Key::Left, Key::Backspace, Key::End});  // nothing before the caret
  EXPECT_EQ(field->text(), "ZA");
  EXPECT_EQ(field->caretPosition(), 2);
  EXPECT_EQ(field->textComponent->text, "ZA");
  // One change per frame of typing, one per deleting key.
  EXPECT_EQ(changes, (std::vector<std::string>{"Zo\xC3\xAB", "Z\xC3\xAB", "Z", "ZA"}));

  Type("!", {Key::Enter, Key::Backspace});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "ZA!") << "keys after Enter wait for the next edit";
  EXPECT_EQ(ends, (std::vector<std::string>{"ZA!"}));
  Type("more", {Key::Backspace});
  EXPECT_EQ(field->text(), "ZA!");
}

TEST_F(UIInputFieldTest, LimitAndControlCharactersAndSetText) {
  field->characterLimit = 4;
  field->ActivateInputField();
  Type(
      "a\tb\x01\xE2\x82\xAC"
      "cdef");  // the euro sign counts as one
  EXPECT_EQ(field->text(),
            "ab\xE2\x82\xAC"
            "c");
  field->SetText("  Player One  ");
  EXPECT_EQ(field->text(), "  Pl");
  EXPECT_EQ(field->caretPosition(), 4);
  field->SetTextWithoutNotify("");
  EXPECT_TRUE(field->placeholder->gameObject().activeSelf());
  EXPECT_EQ(changes.back(), "  Pl");
}

TEST_F(UIInputFieldTest, APressElsewhereEndsTheEditAndAPressOnItPlacesTheCaret) {
  field->SetText("abcd");
  // The text starts at the field's left edge (240); with the built-in metrics each
  // letter is 0.55 of the font size's em (50 / 1.2 units): about 22.9 units wide.
  const float em = 50.f / 1.2f, letter = 0.55f * em;
  Tap(Vec2(240 + 2 * letter + 3, 960));
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(field->caretPosition(), 2);
  EXPECT_NEAR(field->CaretLocalX(), -300 + 2 * letter, 1e-3f);
  EXPECT_TRUE(field->IsCaretVisible());

  Tap(Vec2(100, 100));  // empty space
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"abcd"}));

  // A locked field takes no focus; a deactivated one drops it.
  field->interactable = false;
  Tap(Vec2(540, 960));
  EXPECT_FALSE(field->isFocused());
  field->interactable = true;
  Tap(Vec2(540, 960));
  ASSERT_TRUE(field->isFocused());
  field->gameObject().SetActive(false);
  EXPECT_EQ(events().FocusedInputField(), nullptr);
}

}  // namespace
