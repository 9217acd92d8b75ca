/*
 * Builds the in-game screen's objects in code and hands them to the controller. Small helpers
 * create a rect, a centred text or a coloured background, and BuildIngameViewLayout combines them
 * into the level and counter panels, the bomb button and the tutorial. The texts set here are
 * starting values that the controller overwrites through the references stored in the view. It
 * builds no shop, side panels or coin count and leaves those fields of the view untouched.
 */
#include "game/views/ingame_view_layout.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/views/ingame_view_controller.h"

namespace Brisvane {

namespace {

using engine::Color;
using engine::Vec2;

// The alpha of 0.85 lets the board show faintly through the panels.
const Color kPanel(0.16f, 0.13f, 0.3f, 0.85f);
const Color kButton(1.f, 0.62f, 0.1f, 1.f);
const Color kInk(1.f, 1.f, 1.f, 1.f);

// Creates a child object with one anchor point. Position and size are plain fields, so a caller
// can still change them afterwards, as the tutorial panel does.
engine::UIRect& Rect(engine::GameObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                     Vec2 size) {
  engine::GameObject* go = engine::CreateGameObject(name, &parent.transform());
  auto& rect = go->AddComponent<engine::UIRect>();
  rect.SetAnchors(anchor);
  rect.anchoredPosition = pos;
  rect.sizeDelta = size;
  return rect;
}

engine::UIText& Label(engine::GameObject& parent, const std::string& text, float size) {
  engine::GameObject* go = engine::CreateGameObject("Text", &parent.transform());
  // The text stretches over its parent, so the parent's rect sets the area in which it is centred.
  go->AddComponent<engine::UIRect>().SetStretch();
  auto& label = go->AddComponent<engine::UIText>();
  label.text = text;
  label.fontSize = size;
  label.color = kInk;
  label.alignment = engine::HorizontalAlignment::Center;
  label.verticalAlignment = engine::VerticalAlignment::Middle;
  label.shadow = true;
  return label;
}

// Adds the background to an existing rect and returns the image, so that callers can adjust it,
// for example to turn off raycastTarget.
engine::UIImage& Panel(engine::UIRect& rect, const Color& color) {
  auto& image = rect.gameObject().AddComponent<engine::UIImage>();
  image.sprite = "@rounded";
  image.color = color;
  return image;
}

}  // namespace

void BuildIngameViewLayout(engine::GameObject& root, IngameViewController& view) {
  root.AddComponent<engine::UICanvas>();

  // Top bar: level on the left, waves or bosses on the right.
  auto& level = Rect(root, "LevelPanel", Vec2(0.f, 1.f), Vec2(230.f, -110.f), Vec2(400.f, 120.f));
  // The panel is there to be read, not pressed, so it is taken out of hit testing and does not
  // catch touches. The waves and boss panels do the same.
  Panel(level, kPanel).raycastTarget = false;
  view.levelText = &Label(level.gameObject(), "Level: 1", 60.f);

  auto& waves = Rect(root, "WavesPanel", Vec2(1.f, 1.f), Vec2(-230.f, -110.f), Vec2(400.f, 120.f));
  Panel(waves, kPanel).raycastTarget = false;
  view.wavesPanelTrans = &waves.gameObject();
  view.wavesText = &Label(waves.gameObject(), "Waves", 56.f);

  // Uses the same anchor, position and size as the waves panel, since one takes the place of the
  // other.
  auto& boss = Rect(root, "BossPanel", Vec2(1.f, 1.f), Vec2(-230.f, -110.f), Vec2(400.f, 120.f));
  Panel(boss, kPanel).raycastTarget = false;
  view.bossPanelTrans = &boss.gameObject();
  view.bossText = &Label(boss.gameObject(), "0/0", 56.f);
  // Starts hidden so that the two counters don't overlap before OnShow chooses between them.
  boss.gameObject().SetActive(false);

  // The bomb button, bottom right, above the board.
  auto& bomb = Rect(root, "BombButton", Vec2(1.f, 0.f), Vec2(-170.f, 170.f), Vec2(280.f, 150.f));
  Panel(bomb, kButton);
  auto& bombButton = bomb.gameObject().AddComponent<engine::UIButton>();
  // One handler serves both uses of this button: it places a bomb, or asks for a video when none
  // are left.
  bombButton.onClick.AddListener(&view, &IngameViewController::OnClickBombButton);
  view.bombButton = &bombButton;
  // "BOMB" stands until SetupBombStats or UpdateBombAmount writes the count.
  view.bombAmountText = &Label(bomb.gameObject(), "BOMB", 46.f);

  // The tutorial panel over everything, with its play button.
  auto& tutorial = Rect(root, "TutorialPanel", Vec2(0.5f, 0.5f), Vec2(0.f, 0.f), Vec2(1080.f, 1920.f));
  tutorial.SetStretch();
  // The 1080 by 1920 passed to Rect is dropped here: the panel takes its extent from the stretched
  // anchors, not from a fixed size.
  tutorial.sizeDelta = Vec2(0.f);
  auto& shade = tutorial.gameObject().AddComponent<engine::UIImage>();
  shade.color = Color(0.08f, 0.06f, 0.18f, 0.72f);
  view.tutorialPanelTrans = &tutorial.gameObject();

  auto& card = Rect(tutorial.gameObject(), "Card", Vec2(0.5f, 0.5f), Vec2(0.f, 120.f), Vec2(860.f, 620.f));
  Panel(card, kPanel);
  auto& hint = Rect(card.gameObject(), "Hint", Vec2(0.5f, 0.5f), Vec2(0.f, 60.f), Vec2(760.f, 460.f));
  engine::UIText& hintText = Label(hint.gameObject(),
                                   "Drag a letter onto an equal letter to merge them into a "
                                   "stronger one. Stop the numbers before they reach your board!",
                                   54.f);
  // The hint is far longer than one line at this font size, so it has to wrap within its rect, 760
  // wide.
  hintText.wrap = true;

  // Parented to the tutorial panel rather than the card, so it keeps its place if the card is
  // moved, and still disappears when the panel is hidden.
  auto& play = Rect(tutorial.gameObject(), "PlayButton", Vec2(0.5f, 0.5f), Vec2(0.f, -330.f),
                    Vec2(520.f, 170.f));
  Panel(play, kButton);
  auto& playButton = play.gameObject().AddComponent<engine::UIButton>();
  // This press is what closes the tutorial, marks it as seen and tells the session to start
  // playing.
  playButton.onClick.AddListener(&view, &IngameViewController::OnClickCloseTutorialButton);
  engine::UIText& playText = Label(play.gameObject(), "PLAY", 84.f);
  playText.outline = true;
  playText.outlineColor = Color(0.55f, 0.25f, 0.f);
}

}  // namespace Brisvane
