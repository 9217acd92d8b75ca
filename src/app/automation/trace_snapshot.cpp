#include "app/automation/trace_snapshot.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/automation/trace_ads.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/effects/camera_shake.h"
#include "game/effects/coin_flight.h"
#include "game/effects/effect_manager.h"
#include "game/effects/result_banner.h"
#include "game/enemies/booster_controller.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/digit_controller.h"
#include "game/enemies/snake_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pieces/bomb_controller.h"
#include "game/pieces/bullet_controller.h"
#include "game/pieces/canon_bullet_controller.h"
#include "game/pieces/canon_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/services/coin_manager.h"
#include "game/services/services_manager.h"
#include "game/services/share_manager.h"
#include "game/session/ingame_manager.h"
#include "game/session/tutorial_hand_controller.h"
#include "game/views/view_manager.h"
#include "platform/localads/local_ad_network.h"
#include "platform/platform.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Positions and health to 1/10000: enough to follow a piece, short to read, and the same
// bytes for the same run. Negative zero prints as 0.
double Round(double v, double scale = 1e4) {
  const double r = std::round(v * scale) / scale;
  return r == 0.0 ? 0.0 : r;
}

template <class T>
bool IsActive(const engine::Ref<T>& ref) {
  const T* piece = ref.Get();
  return piece != nullptr && piece->gameObject().activeInHierarchy();
}

void AddPlace(Json& j, const engine::Component& piece) {
  const engine::Vec3 p = piece.transform().position();
  j["x"] = Round(p.x);
  j["z"] = Round(p.z);
}

// The number a target shows: its digits, most significant first.
long long TargetNumber(const Brisvane::TargetController& target) {
  long long number = 0;
  for (const auto& ref : target.listDigit)
    if (const Brisvane::DigitController* digit = ref.Get())
      number = number * 10 + static_cast<int>(digit->DigitType());
  return number;
}

Json SessionJson(const Brisvane::IngameManager* s) {
  Json j = Json::object();
  if (s == nullptr) {
    for (const char* key : {"state", "level", "isBossState", "isRevived", "isPause", "waveIndex",
                            "waveCount", "bombs", "destroyedBoss"})
      j[key] = nullptr;
    return j;
  }
  j["state"] = Brisvane::ToString(s->IngameState());
  j["level"] = s->CurrentLevel();
  j["isBossState"] = s->IsBossState();
  j["isRevived"] = s->IsRevived();
  j["isPause"] = s->IsPause();
  j["waveIndex"] = s->WaveParamsIndex();
  j["waveCount"] = s->ListWaveParams().size();
  j["bombs"] = s->CurrentBombAmount();
  j["destroyedBoss"] = s->DestroyedBoss();
  return j;
}

Json Letters(const Brisvane::IngameManager* s) {
  Json list = Json::array();
  if (s == nullptr) return list;
  for (const auto& ref : s->ListActiveLetter()) {
    const Brisvane::LetterController* letter = ref.Get();
    if (letter == nullptr) continue;
    Json j;
    j["type"] = Brisvane::ToString(letter->LetterType());
    AddPlace(j, *letter);
    j["active"] = letter->gameObject().activeInHierarchy();
    list.push_back(std::move(j));
  }
  return list;
}

// "2024-06-01T12:00:00", the form the script's clock action takes.
std::string LocalTimeText(const platform::LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

Json Notifications() {
  Json list = Json::array();
  const platform::INotifications* notifications = platform::Get().notifications;
  if (notifications == nullptr) return list;
  for (const platform::ScheduledNotification& n : notifications->PendingNotifications()) {
    Json j;
    j["channel"] = n.channelId;
    j["title"] = n.notification.title;
    j["text"] = n.notification.text;
    j["fireTime"] = LocalTimeText(n.notification.fireTime);
    list.push_back(std::move(j));
  }
  return list;
}

Json LastShare(const Brisvane::ServicesManager* services) {
  const Brisvane::ShareManager* share = services ? services->ShareManager() : nullptr;
  const Brisvane::ShareManager::ShareRecord* last = share ? share->LastShare() : nullptr;
  if (last == nullptr) return nullptr;
  Json j;
  j["subject"] = last->subject;
  j["text"] = last->text;
  j["file"] = last->file;
  j["fileExisted"] = last->fileExisted;
  return j;
}

// The background music as a listener meets it: whether it plays, the clip, and whether the
// music choice has it muted.
Json Music() {
  const platform::IAudio& audio = platform::Audio();
  Json j;
  const platform::MusicState state = audio.GetMusicState();
  j["state"] = state == platform::MusicState::Playing  ? "playing"
               : state == platform::MusicState::Paused ? "paused"
                                                       : "stopped";
  j["clip"] = audio.MusicClip();
  j["muted"] = audio.IsMusicMuted();
  return j;
}

Json Settings() {
  Json j = Json::object();
  for (const auto& entry : platform::Settings().AllEntries()) {
    if (entry.isInt)
      j[entry.key] = entry.intValue;
    else
      j[entry.key] = entry.stringValue;
  }
  return j;
}

// [x, y, width, height] in screen pixels, origin top left, to 1/100 px.
Json PixelBox(float x, float y, float w, float h) {
  return Json::array({Round(x, 100), Round(y, 100), Round(w, 100), Round(h, 100)});
}

// The box an element covers on screen (the bounds of its four corners).
Json ScreenBox(const engine::UIRect& rect) {
  const engine::UICanvas* canvas = rect.canvas();
  if (canvas == nullptr) return nullptr;
  engine::Vec2 lo(1e30f), hi(-1e30f);
  for (const engine::Vec2& corner : rect.CanvasCorners()) {
    const engine::Vec2 p = canvas->CanvasToScreen(corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return PixelBox(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

struct Controls {
  Json texts = Json::object(), buttons = Json::object(), boxes = Json::object();
};

// The active screen's labels (object name to text) and buttons (object name to whether it
// takes a press, and to its box on screen), active ones only; of two with one name the
// first in hierarchy order.
void CollectControls(const engine::GameObject& object, Controls& out) {
  if (!object.activeInHierarchy()) return;
  if (const auto* label = object.GetComponent<engine::UIText>()) {
    if (!out.texts.contains(object.name())) out.texts[object.name()] = label->text;
  }
  if (const auto* button = object.GetComponent<engine::UIButton>()) {
    if (!out.buttons.contains(object.name())) {
      out.buttons[object.name()] = button->IsInteractable();
      if (const auto* rect = object.GetComponent<engine::UIRect>())
        out.boxes[object.name()] = ScreenBox(*rect);
    }
  }
  for (int i = 0; i < object.childCount(); ++i) CollectControls(object.child(i), out);
}

// Where things are on the screen: its size, the safe area and the covered bands, the
// banner's box, the 3-D view's box and the active screen's buttons' boxes.
Json Layout(Json boxes) {
  Json j;
  j["screen"] = Json::array({engine::Screen::Width(), engine::Screen::Height()});
  auto bands = [](const engine::ScreenInsets& in) {
    Json b;
    b["top"] = Round(in.top, 100);
    b["bottom"] = Round(in.bottom, 100);
    b["left"] = Round(in.left, 100);
    b["right"] = Round(in.right, 100);
    return b;
  };
  j["safeArea"] = bands(engine::Screen::SafeArea());
  j["covered"] = bands(engine::Screen::Covered());
  const auto* network = dynamic_cast<const platform::LocalAdNetwork*>(platform::Get().ads);
  if (network != nullptr && network->BannerFrame()) {
    const auto& f = *network->BannerFrame();
    j["banner"] = PixelBox(f.x, f.y, f.width, f.height);
  } else {
    j["banner"] = nullptr;
  }
  if (const engine::Camera* camera = engine::Camera::Main()) {
    const engine::Rect r = camera->PixelRect();
    j["view3d"] = PixelBox(r.min.x, r.min.y, r.size.x, r.size.y);
  } else {
    j["view3d"] = nullptr;
  }
  j["buttons"] = std::move(boxes);
  return j;
}

void ViewControls(const Brisvane::ViewManager* views, Json& j) {
  Controls controls;
  if (views != nullptr) {
    if (const Brisvane::BaseViewController* view = views->currentViewController.Get())
      CollectControls(view->gameObject(), controls);
  }
  j["texts"] = std::move(controls.texts);
  j["buttons"] = std::move(controls.buttons);
  j["layout"] = Layout(std::move(controls.boxes));
}

// The feedback effects, which play no part in the game: last, so the lines read as they
// did before up to here.
Json Feedback(const TraceSnapshot::Input& in) {
  Json j = Json::object();
  j["sounds"] = in.feedbackSounds;
  const Brisvane::EffectManager* effects = Brisvane::EffectManager::Instance();
  const Brisvane::CoinFlight* coins = effects ? effects->coinFlight.Get() : nullptr;
  const Brisvane::ResultBanner* banner = effects ? effects->resultBanner.Get() : nullptr;
  const Brisvane::CameraShake* shake = effects ? effects->cameraShake.Get() : nullptr;
  j["coinsInFlight"] = coins ? coins->InFlight() : 0;
  j["banner"] = banner && banner->IsShowing() ? Json(banner->Text()) : Json(nullptr);
  j["cameraShaking"] = shake != nullptr && shake->IsShaking();
  return j;
}

}  // namespace

std::string TraceSnapshot::Build(const Input& in) {
  const Brisvane::IngameManager* session = Brisvane::IngameManager::Instance();
  const Brisvane::PoolManager* pool = Brisvane::PoolManager::Instance();
  const Brisvane::ViewManager* views = Brisvane::ViewManager::Instance();
  const Brisvane::ServicesManager* services = Brisvane::ServicesManager::Instance();
  const Brisvane::CoinManager* wallet = services ? services->CoinManager() : nullptr;

  Json j;
  j["label"] = in.label;
  j["t"] = Round(in.t);
  j["frame"] = in.frame;
  j["scene"] = engine::SceneManager::ActiveSceneName();
  if (views != nullptr && views->currentViewController)
    j["view"] = Brisvane::ToString(views->ActiveViewType());
  else
    j["view"] = nullptr;
  j["session"] = SessionJson(session);
  j["letters"] = Letters(session);

  Json targets = Json::array(), bosses = Json::array(), coinItems = Json::array(),
       boosters = Json::array(), cannons = Json::array(), bombs = Json::array();
  long long bullets = 0;
  if (pool != nullptr) {
    for (const auto& ref : pool->listTargetController) {
      if (!IsActive(ref)) continue;
      Json t;
      t["number"] = TargetNumber(*ref);
      t["health"] = Round(ref->currentHealth);
      AddPlace(t, *ref);
      targets.push_back(std::move(t));
    }
    for (const auto& ref : pool->listBossController) {
      if (!IsActive(ref)) continue;
      Json b;
      b["type"] = Brisvane::ToString(ref->BossType());
      b["health"] = Round(ref->CurrentHealth());
      AddPlace(b, *ref);
      if (const auto* snake = dynamic_cast<const Brisvane::SnakeController*>(ref.Get())) {
        int bodies = 0;
        for (const auto& body : snake->listActiveBodies) bodies += body ? 1 : 0;
        b["bodies"] = bodies;
      }
      bosses.push_back(std::move(b));
    }
    for (const auto& ref : pool->listCoinController) {
      if (!IsActive(ref)) continue;
      Json c;
      AddPlace(c, *ref);
      coinItems.push_back(std::move(c));
    }
    for (const auto& ref : pool->listBoosterController) {
      if (!IsActive(ref)) continue;
      Json b;
      b["type"] = Brisvane::ToString(ref->BoosterType());
      b["amount"] = ref->BoostUpAmount();
      AddPlace(b, *ref);
      boosters.push_back(std::move(b));
    }
    for (const auto& ref : pool->listCanonController) {
      if (!IsActive(ref)) continue;
      Json c;
      c["type"] = Brisvane::ToString(ref->CanonType());
      c["bullets"] = ref->currentBulletAmount;
      AddPlace(c, *ref);
      cannons.push_back(std::move(c));
    }
    for (const auto& ref : pool->listBombController) {
      if (!IsActive(ref)) continue;
      Json b;
      AddPlace(b, *ref);
      bombs.push_back(std::move(b));
    }
    for (const auto& ref : pool->listBulletController) bullets += IsActive(ref) ? 1 : 0;
    for (const auto& ref : pool->listCanonBulletController) bullets += IsActive(ref) ? 1 : 0;
  }
  // Every piece the pool owns, in use or waiting: a soak run watches it level off.
  std::size_t pooled = 0;
  if (pool != nullptr) {
    pooled = pool->listBulletController.size() + pool->listCanonBulletController.size() +
             pool->listTargetController.size() + pool->listBombController.size() +
             pool->listDigitController.size() + pool->listCoinController.size() +
             pool->listLetterController.size() + pool->listBoosterController.size() +
             pool->listBossController.size() + pool->listCanonController.size();
  }
  j["targets"] = std::move(targets);
  j["bosses"] = std::move(bosses);
  j["coinItems"] = std::move(coinItems);
  j["boosters"] = std::move(boosters);

  Json coins = Json::object();
  coins["total"] = wallet ? Json(wallet->TotalCoins()) : Json(nullptr);
  coins["collected"] = wallet ? Json(wallet->CollectedCoins()) : Json(nullptr);
  j["coins"] = std::move(coins);
  j["settings"] = Settings();

  Json events = Json::array();
  for (Brisvane::IngameState state : in.events) events.push_back(Brisvane::ToString(state));
  j["events"] = std::move(events);
  j["sounds"] = in.sounds;
  j["cannons"] = std::move(cannons);
  j["bombsOnGround"] = std::move(bombs);
  j["bullets"] = bullets;
  j["pooled"] = pooled;
  j["notifications"] = Notifications();
  j["share"] = LastShare(services);
  ViewControls(views, j);
  j["ads"] = TraceAds();
  const Brisvane::TutorialHandController* hand = Brisvane::TutorialHandController::Instance();
  j["tutorialHand"] = hand != nullptr && hand->IsShown();
  j["music"] = Music();
  j["feedback"] = Feedback(in);
  // A stored text that is not valid UTF-8 (a damaged store) must not end the trace.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace app
