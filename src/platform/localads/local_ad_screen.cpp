/*
 * Shows what the ad network reports as engine UI, on a tree of objects made once and then switched
 * on and off. Sync drives it: it reads the network's state, calls Build the first time an ad or
 * banner is up, passes a press on the skip button back to the network, places the banner, and
 * refreshes the texts. ReportBanner runs inside Sync after the banner is switched and placed,
 * because it measures the result. The last numbers written to the texts are remembered, so the
 * strings are rebuilt only when a number changes.
 */
#include "platform/localads/local_ad_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/transform.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "platform/localads/local_ad_network.h"

namespace platform {

namespace {

using engine::Color;
using engine::Vec2;

// Above every game screen.
constexpr int kSortOrder = 30000;
constexpr const char* kIconFont = "Icons";
constexpr const char* kPlayIcon = "\xef\x81\x8b";     // play
constexpr const char* kForwardIcon = "\xef\x81\x8e";  // forward
constexpr const char* kGiftIcon = "\xef\x81\xab";     // gift

const Color kBackdrop(0.04f, 0.05f, 0.11f, 1.f);
const Color kCard(0.42f, 0.27f, 0.93f, 1.f);
const Color kCardDeep(0.27f, 0.16f, 0.7f, 1.f);
const Color kSun(1.f, 0.78f, 0.18f, 1.f);
const Color kInk(1.f, 1.f, 1.f, 1.f);
const Color kDim(1.f, 1.f, 1.f, 0.55f);
const Color kSkip(0.13f, 0.14f, 0.22f, 0.92f);

// Makes a child of parent placed by a single anchor, so sizeDelta is its plain size in canvas
// units. The component lives on the new object; the reference lets callers add a picture or hang
// children on it.
engine::UIRect& Rect(engine::GameObject& parent, const char* name, Vec2 anchor, Vec2 pos,
                     Vec2 size) {
  engine::GameObject* go = engine::CreateGameObject(name, &parent.transform());
  auto& rect = go->AddComponent<engine::UIRect>();
  rect.SetAnchors(anchor);
  rect.anchoredPosition = pos;
  rect.sizeDelta = size;
  return rect;
}

engine::UIImage& Picture(engine::UIRect& rect, const char* sprite, const Color& color) {
  auto& image = rect.gameObject().AddComponent<engine::UIImage>();
  image.sprite = sprite;
  image.color = color;
  return image;
}

// The text gets an object of its own, stretched over the parent, so a parent that already carries
// a picture can have a caption centred on it.
engine::UIText& Label(engine::GameObject& parent, const char* name, const std::string& text,
                      float size, const Color& color) {
  engine::GameObject* go = engine::CreateGameObject(name, &parent.transform());
  auto& rect = go->AddComponent<engine::UIRect>();
  rect.SetStretch();
  // With stretched anchors sizeDelta is added to the parent's size, so zero means exactly as large
  // as the parent.
  rect.sizeDelta = Vec2(0.f);
  auto& label = go->AddComponent<engine::UIText>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.alignment = engine::HorizontalAlignment::Center;
  label.verticalAlignment = engine::VerticalAlignment::Middle;
  return label;
}

}  // namespace

void LocalAdScreen::Build() {
  engine::GameObject* root = engine::CreateGameObject("LocalAdScreen");
  engine::DontDestroyOnLoad(root);
  root_ = root;
  auto& canvas = root->AddComponent<engine::UICanvas>();
  canvas.sortOrder = kSortOrder;
  canvas.referenceResolution = Vec2(1080.f, 1920.f);
  canvas.matchMode = engine::UICanvas::MatchMode::Expand;
  canvas.keepClearOfCovered = false;  // the banner is what covers
  canvas_ = &canvas;

  // --- the full-screen video stand-in: a backdrop over the whole window (takes every
  // press: the game is behind it), its card and buttons inside the safe area
  engine::GameObject* backdrop = engine::CreateGameObject("FullScreenBackdrop", &root->transform());
  auto& backdropRect = backdrop->AddComponent<engine::UIRect>();
  backdropRect.SetStretch();
  backdropRect.sizeDelta = Vec2(0.f);
  backdropRect.extendToScreenEdges = true;
  // Unlike the card's pictures, this one keeps its raycastTarget setting, since it is the image
  // meant to take the presses.
  Picture(backdropRect, "", kBackdrop);
  backdrop_ = backdrop;
  // A sibling of the backdrop and not its child, so it is not extended to the screen edges. The
  // two must therefore be switched together, as Sync does.
  engine::GameObject* full = engine::CreateGameObject("FullScreenAd", &root->transform());
  auto& fullRect = full->AddComponent<engine::UIRect>();
  fullRect.SetStretch();
  fullRect.sizeDelta = Vec2(0.f);
  fullScreen_ = full;

  auto& card = Rect(*full, "VideoCard", Vec2(0.5f), Vec2(0.f, 60.f), Vec2(940.f, 1240.f));
  Picture(card, "@rounded:56", kCard).raycastTarget = false;
  // Glow and play button share one anchor and offset, so they stay concentric. At rest the ring
  // seen round the button is (620 - 340) / 2 = 140 units wide.
  auto& glow = Rect(card.gameObject(), "Glow", Vec2(0.5f, 0.62f), Vec2(0.f), Vec2(620.f, 620.f));
  Picture(glow, "@circle", kCardDeep).raycastTarget = false;
  glow_ = &glow.gameObject();
  auto& play = Rect(card.gameObject(), "Play", Vec2(0.5f, 0.62f), Vec2(0.f), Vec2(340.f, 340.f));
  Picture(play, "@circle", kInk).raycastTarget = false;
  Label(play.gameObject(), "PlayIcon", kPlayIcon, 170.f, kCard).fontName = kIconFont;

  auto& sponsor =
      Rect(card.gameObject(), "Sponsored", Vec2(0.f, 1.f), Vec2(190.f, -70.f), Vec2(290.f, 76.f));
  Picture(sponsor, "@flat", Color(0.f, 0.f, 0.f, 0.28f)).raycastTarget = false;
  Label(sponsor.gameObject(), "Text", "Sponsored", 40.f, kInk);

  auto& headline =
      Rect(card.gameObject(), "Headline", Vec2(0.5f, 0.3f), Vec2(0.f, 20.f), Vec2(860.f, 130.f));
  headline_ = &Label(headline.gameObject(), "Text", "A word from our sponsor", 64.f, kInk);
  headline_->shadow = true;
  auto& tagline =
      Rect(card.gameObject(), "Tagline", Vec2(0.5f, 0.3f), Vec2(0.f, -90.f), Vec2(860.f, 90.f));
  Label(tagline.gameObject(), "Text", "Local ad network video", 44.f, kDim);

  auto& track =
      Rect(card.gameObject(), "Track", Vec2(0.5f, 0.f), Vec2(0.f, 90.f), Vec2(820.f, 26.f));
  Picture(track, "@flat:13", Color(0.f, 0.f, 0.f, 0.3f)).raycastTarget = false;
  // As large as the track at all times; the fill amount, not the width, shows the progress.
  auto& fill = Rect(track.gameObject(), "Progress", Vec2(0.5f), Vec2(0.f), Vec2(820.f, 26.f));
  auto& bar = Picture(fill, "", kSun);
  bar.raycastTarget = false;
  bar.type = engine::UIImage::Type::Filled;
  bar.SetFillAmount(0.f);
  progress_ = &bar;

  auto& clock = Rect(*full, "Countdown", Vec2(1.f, 1.f), Vec2(-110.f, -110.f), Vec2(132.f, 132.f));
  Picture(clock, "@circle", kSkip).raycastTarget = false;
  countdown_ = &Label(clock.gameObject(), "Text", "", 64.f, kInk);

  auto& note = Rect(*full, "RewardNote", Vec2(0.5f, 0.f), Vec2(0.f, 250.f), Vec2(900.f, 80.f));
  rewardNote_ = &Label(note.gameObject(), "Text", "", 46.f, kSun);

  auto& skip = Rect(*full, "SkipButton", Vec2(1.f, 0.f), Vec2(-230.f, 110.f), Vec2(380.f, 120.f));
  skipFace_ = &Picture(skip, "@rounded:40", kSkip);
  skipText_ = &Label(skip.gameObject(), "Text", "", 50.f, kInk);
  // Kept because presses are tested against this rectangle by hand in Sync, and SkipButtonCentre
  // measures it.
  skipRect_ = &skip;

  auto& badge = Rect(*full, "TestAd", Vec2(0.f, 1.f), Vec2(170.f, -110.f), Vec2(250.f, 80.f));
  Picture(badge, "@flat", kSun).raycastTarget = false;
  Label(badge.gameObject(), "Text", "TEST AD", 40.f, kBackdrop);
  testBadge_ = &badge.gameObject();
  full->SetActive(false);
  backdrop->SetActive(false);

  // --- the banner along the bottom
  engine::GameObject* banner = engine::CreateGameObject("Banner", &root->transform());
  auto& bannerRect = banner->AddComponent<engine::UIRect>();
  // Anchored to both bottom corners, the strip takes the canvas's full width, and sizeDelta adds
  // only the height of 150. The pivot on the bottom edge makes it grow upwards from there; Sync
  // flips the y of all three values for a banner at the top.
  bannerRect.anchorMin = Vec2(0.f, 0.f);
  bannerRect.anchorMax = Vec2(1.f, 0.f);
  bannerRect.pivot = Vec2(0.5f, 0.f);
  bannerRect.sizeDelta = Vec2(0.f, 150.f);
  Picture(bannerRect, "", Color(0.98f, 0.97f, 1.f, 1.f));  // a press on it is the ad's
  auto& adTag = Rect(*banner, "AdTag", Vec2(0.f, 0.5f), Vec2(80.f, 0.f), Vec2(96.f, 64.f));
  Picture(adTag, "@flat:12", kSun).raycastTarget = false;
  Label(adTag.gameObject(), "Text", "Ad", 38.f, kBackdrop);
  auto& gift = Rect(*banner, "Icon", Vec2(0.f, 0.5f), Vec2(200.f, 0.f), Vec2(100.f, 100.f));
  Picture(gift, "@circle", kCard).raycastTarget = false;
  Label(gift.gameObject(), "Text", kGiftIcon, 54.f, kInk).fontName = kIconFont;
  auto& line = Rect(*banner, "Line", Vec2(0.5f), Vec2(110.f, 0.f), Vec2(760.f, 120.f));
  Label(line.gameObject(), "Text", "Your banner here - local ad network", 40.f, kCardDeep);
  auto& bannerBadge =
      Rect(*banner, "TestAd", Vec2(1.f, 1.f), Vec2(-90.f, -26.f), Vec2(150.f, 40.f));
  Label(bannerBadge.gameObject(), "Text", "TEST AD", 26.f, kCardDeep);
  bannerTestBadge_ = &bannerBadge.gameObject();
  banner_ = banner;
  banner->SetActive(false);
}

void LocalAdScreen::Sync() {
  if (!engine::Engine::Exists()) return;
  const std::optional<LocalAdNetwork::FullScreenAd> ad = network_.Showing();
  const bool bannerUp = network_.IsBannerVisible();
  // Until there is something to show, no objects exist and nothing is reported as covered. Past
  // this block the code uses the objects made by Build without checking most of them.
  if (!root_) {
    if (!ad && !bannerUp) return;
    Build();
  }

  // A press on the skip button (the game's own UI is paused under the ad).
  if (ad && ad->canSkip && engine::Input::PointerDown() && canvas_ && skipRect_) {
    // The pointer is in screen pixels and the rectangle in canvas units, so the point is converted
    // before the test.
    const Vec2 p = canvas_->ScreenToCanvas(engine::Input::PointerPosition());
    if (skipRect_->ContainsCanvasPoint(p)) network_.Skip();
  }

  if (fullScreen_->activeSelf() != ad.has_value()) {
    fullScreen_->SetActive(ad.has_value());
    backdrop_->SetActive(ad.has_value());
  }
  // A full-screen ad hides the banner even while the network wants it up; it comes back in the
  // first Sync that finds no ad.
  if (banner_->activeSelf() != (bannerUp && !ad)) banner_->SetActive(bannerUp && !ad);
  if (auto* rect = banner_->GetComponent<engine::UIRect>()) {
    const BannerPosition where = network_.GetBannerPosition();
    const bool top = where == BannerPosition::TopLeft || where == BannerPosition::TopCenter ||
                     where == BannerPosition::TopRight;
    // Only the vertical place changes: left, centre and right positions all give the same
    // full-width strip. ReportBanner later reads pivot.y to tell top from bottom, so this has to
    // come first.
    rect->anchorMin.y = rect->anchorMax.y = rect->pivot.y = top ? 1.f : 0.f;
  }
  testBadge_->SetActive(network_.ServesTestAds());
  bannerTestBadge_->SetActive(network_.ServesTestAds());
  ReportBanner();
  if (!ad) {
    // Makes the next ad write its texts afresh. The skip value needs -2 because -1 already means
    // that skipping is offered; an ad skippable from its start would otherwise keep the old button
    // text.
    shownSeconds_ = -1;
    shownSkip_ = -2;
    return;
  }

  // Needs a duration above zero, which ParseLocalAdSettings demands of both video lengths. For
  // example, 1.5 s of a 6 s ad fills a quarter of the bar.
  progress_->SetFillAmount(float(ad->elapsed / ad->duration));
  // The stand-in's only motion besides the bar: the ring round the play button breathes.
  constexpr double kBreath = 1.6;  // seconds
  // The scale runs between 0.93 and 1.07: it is 1 at the ad's start, 1.07 at 0.4 s and 0.93 at 1.2
  // s. It follows the ad's elapsed time, so it stands still whenever that does.
  const float pulse = 1.f + 0.07f * float(std::sin(ad->elapsed * 2.0 * 3.14159265358979 / kBreath));
  glow_->transform().SetLocalScale({pulse, pulse, 1.f});
  // Rounded up, so 4.8 s left reads 5 and 0 appears only at the end. The small subtraction keeps a
  // rounding error such as 4.0000000001 from showing as 5.
  const int secondsLeft = int(std::ceil(ad->duration - ad->elapsed - 1e-6));
  const int skipIn = ad->canSkip ? -1 : int(std::ceil(ad->skipIn - 1e-6));
  // The reward note also says whether skipping forfeits the reward, so it must change when
  // skipping is offered in the middle of a second. With 6 s and a skip after 2.5 s, the countdown
  // reads 4 on both sides of that moment and only the sign test notices. This needs the previous
  // shownSkip_, so it stays ahead of the block that updates it.
  if (secondsLeft != shownSeconds_ || (skipIn < 0) != (shownSkip_ < 0)) {
    shownSeconds_ = secondsLeft;
    countdown_->text = std::to_string(secondsLeft);
    headline_->text = ad->rewarded ? "Watch to earn your reward" : "A word from our sponsor";
    if (!ad->rewarded)
      rewardNote_->text.clear();
    else if (secondsLeft > 0)
      rewardNote_->text = std::string(kGiftIcon) + "  Reward in " + std::to_string(secondsLeft) +
                          " s" + (ad->canSkip ? " - skipping forfeits it" : "");
    else
      rewardNote_->text = std::string(kGiftIcon) + "  Reward earned";
  }
  if (skipIn != shownSkip_) {
    shownSkip_ = skipIn;
    if (skipIn < 0) {
      skipText_->text = std::string("Skip ") + kForwardIcon;
      skipFace_->color = Color(1.f, 1.f, 1.f, 0.95f);
      skipText_->color = kBackdrop;
    } else {
      skipText_->text = "Skip in " + std::to_string(skipIn);
      skipFace_->color = kSkip;
      skipText_->color = kDim;
    }
  }
}

// The band the banner covers goes to the engine, so the game's screens keep their buttons
// clear of it, as a phone's ad view reports its size to the app.
void LocalAdScreen::ReportBanner() {
  const engine::UIRect* rect = banner_ ? banner_->GetComponent<engine::UIRect>() : nullptr;
  // A hidden banner clears both reports; otherwise the game would go on keeping its buttons clear
  // of an empty band.
  if (!BannerVisible() || !rect || !canvas_) {
    network_.SetBannerFrame(std::nullopt);
    engine::Screen::SetCovered({});
    return;
  }
  // The bounds start inside out, so the first corner replaces both. Taking minimum and maximum
  // makes the result independent of the corners' order and of the vertical direction of canvas and
  // screen.
  Vec2 lo(1e30f), hi(-1e30f);
  for (const Vec2& corner : rect->CanvasCorners()) {
    const Vec2 p = canvas_->CanvasToScreen(corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  network_.SetBannerFrame(LocalAdNetwork::PixelFrame{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
  engine::ScreenInsets covered;
  const float h = float(engine::Screen::Height());
  // Screen y grows downwards. In a window 1920 high, a bottom banner from 1770 to 1920 covers 1920
  // - 1770 = 150, and a top one from 0 to 150 covers its lower edge, 150. The clamp keeps the
  // inset within the window when the banner reaches past it.
  if (rect->pivot.y > 0.5f)
    covered.top = std::clamp(hi.y, 0.f, h);
  else
    covered.bottom = std::clamp(h - lo.y, 0.f, h);
  engine::Screen::SetCovered(covered);
}

// Averages the four corners in canvas units, then converts to pixels. It also answers while the
// button is still counting down, when Sync ignores a press there; on false, x and y are left
// untouched.
bool LocalAdScreen::SkipButtonCentre(float& x, float& y) const {
  if (!FullScreenVisible() || !canvas_ || !skipRect_) return false;
  const auto corners = skipRect_->CanvasCorners();
  Vec2 centre(0.f);
  for (const Vec2& c : corners) centre += c * 0.25f;
  const Vec2 screen = canvas_->CanvasToScreen(centre);
  x = screen.x;
  y = screen.y;
  return true;
}

// Empty before the first Build. After an ad ends the last text remains, since Sync only resets the
// remembered numbers, so check FullScreenVisible as well.
std::string LocalAdScreen::CountdownText() const {
  return countdown_ ? countdown_->text : std::string();
}
std::string LocalAdScreen::SkipText() const { return skipText_ ? skipText_->text : std::string(); }
bool LocalAdScreen::FullScreenVisible() const {
  return fullScreen_ && fullScreen_->activeInHierarchy();
}
bool LocalAdScreen::BannerVisible() const { return banner_ && banner_->activeInHierarchy(); }

}  // namespace platform
