#pragma once
// The look every screen shares, for building their templates in code: one palette, one
// rounded display font (the renderer's default) with the icon font behind it, chunky
// rounded buttons with a shadow, dark translucent panels. Sizes are canvas units of the
// 1080 x 1920 portrait canvas.
#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
class UIButton;
class UIImage;
class UIRect;
class UIText;
}  // namespace engine

namespace Brisvane::ViewStyle {

// Palette.
inline const engine::Color kInk{1.f, 1.f, 1.f, 1.f};
inline const engine::Color kInkDark{0.17f, 0.12f, 0.32f, 1.f};
inline const engine::Color kPanel{0.17f, 0.12f, 0.32f, 0.88f};
inline const engine::Color kCard{0.98f, 0.96f, 1.f, 1.f};
inline const engine::Color kShade{0.06f, 0.04f, 0.14f, 0.72f};
inline const engine::Color kOrange{1.f, 0.6f, 0.12f, 1.f};
inline const engine::Color kGreen{0.28f, 0.78f, 0.36f, 1.f};
inline const engine::Color kBlue{0.22f, 0.56f, 0.98f, 1.f};
inline const engine::Color kRed{0.93f, 0.3f, 0.33f, 1.f};
inline const engine::Color kGold{1.f, 0.8f, 0.18f, 1.f};
inline const engine::Color kPurple{0.55f, 0.33f, 0.92f, 1.f};

// Icons of the icon font (drawn through the text font's fallback).
inline constexpr const char* kIconCoin = "\xef\x87\x80";      // database: a stack of coins
inline constexpr const char* kIconBomb = "\xef\x87\xa2";      // bomb
inline constexpr const char* kIconVideo = "\xef\x80\xbd";     // video camera
inline constexpr const char* kIconCart = "\xef\x81\xba";      // shopping cart
inline constexpr const char* kIconPlay = "\xef\x81\x8b";      // play
inline constexpr const char* kIconReplay = "\xef\x80\x9e";    // repeat
inline constexpr const char* kIconHome = "\xef\x80\x95";      // home
inline constexpr const char* kIconUser = "\xef\x80\x87";      // user
inline constexpr const char* kIconShare = "\xef\x87\xa0";     // share-alt
inline constexpr const char* kIconClose = "\xef\x80\x8d";     // times
inline constexpr const char* kIconBolt = "\xef\x83\xa7";      // bolt: damage
inline constexpr const char* kIconBullets = "\xef\x86\x92";   // dot-circle: bullets
inline constexpr const char* kIconRocket = "\xef\x84\xb5";    // rocket: speed
inline constexpr const char* kIconPlus = "\xef\x81\xa7";      // plus
inline constexpr const char* kIconHeart = "\xef\x80\x84";     // heart
inline constexpr const char* kIconFlag = "\xef\x80\xa4";      // flag: waves
inline constexpr const char* kIconGear = "\xef\x80\x93";      // cog: settings
inline constexpr const char* kIconSoundOn = "\xef\x80\xa8";   // volume-up
inline constexpr const char* kIconSoundOff = "\xef\x80\xa6";  // volume-off
inline constexpr const char* kIconMusic = "\xef\x80\x81";     // music
inline constexpr const char* kIconStar = "\xef\x80\x85";      // star: rate
inline constexpr const char* kIconBan = "\xef\x81\x9e";       // ban: no ads
inline constexpr const char* kIconGift = "\xef\x81\xab";      // gift: daily reward
inline constexpr const char* kIconTrophy = "\xef\x82\x91";    // trophy: leaderboard
inline constexpr const char* kIconExclaim = "\xef\x84\xaa";   // exclamation
inline constexpr const char* kIconLock = "\xef\x80\xa3";      // lock
inline constexpr const char* kIconCheck = "\xef\x80\x8c";     // check
inline constexpr const char* kIconClock = "\xef\x80\x97";     // clock-o

// A child element with a fixed size at an anchor point of its parent.
engine::UIRect& Rect(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                     engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot = engine::Vec2(0.5f));
// A child element stretched over its parent, inset by `inset` on every side.
engine::UIRect& Fill(engine::GameObject& parent, const std::string& name, float inset = 0.f);
// A full-window backdrop of `color` on the screen's root, reaching under a notch and a
// banner (the screen's other elements keep to the safe area); it takes every press.
engine::UIImage& Backdrop(engine::GameObject& root, const std::string& name,
                          const engine::Color& color);
// A picture on the element: a sprite name, or a built-in shape ("@rounded", "@circle").
engine::UIImage& Picture(engine::UIRect& rect, const std::string& sprite,
                         const engine::Color& color, bool takesPresses = false);
// A label filling `rect`, centred, white with a soft shadow.
engine::UIText& Label(engine::UIRect& rect, const std::string& text, float size,
                      const engine::Color& color = kInk);
// A label on its own child element.
engine::UIText& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                      float size, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 box,
                      const engine::Color& color = kInk);
// A chunky button of `color` on the element, with a dark outline on its label.
engine::UIButton& Button(engine::UIRect& rect, const engine::Color& color);

}  // namespace Brisvane::ViewStyle
