/*
 * Builds one shared vertex array and two run lists, screen and world, from UI elements and labels.
 * An Add method works out its element's look and placement, then opens or continues a run with
 * UseTexture or UseAnyTexture, and after that emits triangles. That order matters, because Emit
 * counts its vertices into whichever run current_ points at. Vertices are painted in the order
 * they are emitted, so shadows, lips and outlines go out before the faces that cover them. items_,
 * glyphs_ and fan_ are scratch buffers reused between elements, and Clear starts the next mesh.
 */
#include "platform/desktop/gl/ui_mesh_builder.h"

#include <algorithm>
#include <charconv>

#include "engine/charconv_support.h"
#include "engine/game_object.h"
#include "engine/render/text_label.h"
#include "engine/transform.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "platform/desktop/gl/color_math.h"

namespace platform {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// Parses the radius after "name:"; -1 when there is none or it is not a number.
float RadiusAfter(const std::string& sprite, size_t nameLength) {
  // The size test comes first so that the index is in range. "@rounded:" has 9 characters and
  // nameLength 8, so 9 <= 9 returns -1 for the missing number.
  if (sprite.size() <= nameLength + 1 || sprite[nameLength] != ':') return -1.f;
  double r = -1.0;  // read as a double: every toolchain's <charconv> has that one
  const char* begin = sprite.data() + nameLength + 1;
  const auto [end, ec] = std::from_chars(begin, sprite.data() + sprite.size(), r);
  // The number must use up the rest of the name: "@flat:12px" gives -1 and so the default radius,
  // while "@flat:0" is valid and gives square corners.
  return ec == std::errc() && end == sprite.data() + sprite.size() && r >= 0.0 ? float(r) : -1.f;
}

// The prefix has to be the whole name or end at a colon, so "@rounded:12" matches "@rounded" but
// "@roundedbox" does not.
bool StartsWith(const std::string& s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0 &&
         (s.size() == prefix.size() || s[prefix.size()] == ':');
}

// Scales alpha alone and leaves r, g and b as they are; the colours are not premultiplied here.
Color Faded(const Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

// The element's size is not known here, so a radius of -1 is passed on and AddImage replaces it
// with DefaultRadius.
UiMeshBuilder::Style UiMeshBuilder::StyleFor(const std::string& sprite, Control control) {
  Style s;
  if (sprite.empty()) {
    if (control == Control::Button) {
      s.shape = Style::Shape::Chunky;
      s.shadow = true;
    } else if (control == Control::Field) {
      s.shape = Style::Shape::Rounded;
    }
    return s;
  }
  // A name without '@' is a picture, and its shape stays Plain even on a button or a field.
  if (sprite[0] != '@') {
    s.textured = true;
    return s;
  }
  if (StartsWith(sprite, "@rounded")) {
    // Buttons are chunky whenever they are rounded with a shadow.
    s.shape = control == Control::Button ? Style::Shape::Chunky : Style::Shape::Rounded;
    s.shadow = true;
    // 8 is the length of "@rounded", which is where the colon would stand; "@flat" uses 5 in the
    // same way.
    s.radius = RadiusAfter(sprite, 8);
  } else if (StartsWith(sprite, "@flat")) {
    s.shape = Style::Shape::Rounded;
    s.radius = RadiusAfter(sprite, 5);
  } else if (sprite == "@circle") {
    s.shape = Style::Shape::Circle;
  } else if (sprite == "@button") {
    s.shape = Style::Shape::Chunky;
    s.shadow = true;
  }
  // An '@' name that matched nothing arrives here unchanged: a plain, untextured box without a
  // shadow.
  return s;
}

// Shrinks one side and keeps the centre. A square picture in a 200 x 100 box has aspect 1 against
// the box's 2, so the width drops to 100 with 50 left free on either side.
engine::Rect UiMeshBuilder::FitAspect(const engine::Rect& local, Vec2 pictureSize) {
  // Either size may be zero while nothing is known yet; returning the box unchanged avoids
  // dividing by zero.
  if (pictureSize.x <= 0.f || pictureSize.y <= 0.f || local.size.x <= 0.f || local.size.y <= 0.f)
    return local;
  const float aspect = pictureSize.x / pictureSize.y;
  Vec2 size = local.size;
  if (size.x / size.y > aspect)
    size.x = size.y * aspect;
  else
    size.y = size.x / aspect;
  return engine::Rect(local.center() - size * 0.5f, size);
}

// A 100 x 40 element gets 12. The cap of 48 takes over once the shorter side passes 160, and a
// negative size counts as 0.
float UiMeshBuilder::DefaultRadius(Vec2 size) {
  const float side = std::max(0.f, std::min(size.x, size.y));
  return std::min(0.3f * side, 48.f);
}

UiMeshBuilder::UiMeshBuilder(UiTextureSource& textures) : textures_(textures) {
  // Starting capacity to save early regrowth, not a limit.
  vertices_.reserve(8192);
  items_.reserve(256);
  glyphs_.reserve(256);
}

// Both run lists index into vertices_, so all three must be emptied together. current_ becomes
// null, which means a run has to be opened before the next Emit.
void UiMeshBuilder::Clear() {
  vertices_.clear();
  screenRuns_.clear();
  worldRuns_.clear();
  current_ = nullptr;
}

// The third component of 1 lets the translation in localToCanvas take effect. The last step drops
// w without dividing by it, so canvasToOut has to be affine.
Vec3 UiMeshBuilder::Space::Map(Vec2 local) const {
  const Vec2 canvas = Vec2(localToCanvas * engine::Vec3(local, 1.f));
  return Vec3(canvasToOut * engine::Vec4(canvas, 0.f, 1.f));
}

// A run can grow only while it ends at the last vertex. Both lists share vertices_, so if a screen
// run covers 0 to 30 and world quads then take 30 to 36, the next screen element starts a new run
// at 36 even with the same texture.
void UiMeshBuilder::UseTexture(std::uint32_t texture, bool world) {
  current_ = world ? &worldRuns_ : &screenRuns_;
  const auto end = std::uint32_t(vertices_.size());
  if (current_->empty() || current_->back().texture != texture ||
      current_->back().first + current_->back().count != end)
    current_->push_back(UiRun{texture, end, 0});
}

// A plain box between two texts of one font thus does not split their draw call. This works only
// for shapes whose param is kNoTexture, since the bound texture may be anything; White is used
// when no run can be continued.
void UiMeshBuilder::UseAnyTexture(bool world) {
  current_ = world ? &worldRuns_ : &screenRuns_;
  const auto end = std::uint32_t(vertices_.size());
  if (current_->empty() || current_->back().first + current_->back().count != end)
    current_->push_back(UiRun{textures_.White(), end, 0});
}

// Only the position goes through the matrices. localX and localY stay in the element's units,
// measured from the shape's centre, to match half size, radius and softness.
void UiMeshBuilder::Emit(const Space& s, const Corner& c, const Shape& shape) {
  UiVertex v;
  const Vec3 p = s.Map(c.local);
  v.x = p.x;
  v.y = p.y;
  v.z = p.z;
  v.u = c.uv.x;
  v.v = c.uv.y;
  v.color = c.color;
  v.localX = c.local.x - shape.center.x;
  v.localY = c.local.y - shape.center.y;
  v.halfWidth = shape.half.x;
  v.halfHeight = shape.half.y;
  v.radius = shape.radius;
  v.softness = shape.softness;
  v.mode = float(int(shape.mode));
  v.param = shape.param;
  vertices_.push_back(v);
  // Keeps first + count equal to the end of vertices_, which is what the next UseTexture call
  // tests.
  ++current_->back().count;
}

// The corners must go round the outline in order: the two triangles share the diagonal from corner
// 0 to corner 2.
void UiMeshBuilder::AddQuad(const Space& s, const Corner (&c)[4], const Shape& shape) {
  for (int i : {0, 1, 2, 0, 2, 3}) Emit(s, c[i], shape);
}

// Cuts n outline points into n - 2 triangles that all start at fan[0]; a full rectangle of 4
// points gives 2 triangles. The caller must pass a non-empty fan, as fan[0] is read unchecked.
void UiMeshBuilder::AddFan(const Space& s, const engine::Rect& rect, const std::vector<Vec2>& fan,
                           const Color& bottom, const Color& top, const Shape& shape, bool flipV) {
  auto corner = [&](Vec2 f) {
    Corner c;
    c.local = rect.min + f * rect.size;
    // Fractions count upwards from rect.min; with flipV the top of the shape, f.y = 1, reads v =
    // 0.
    c.uv = Vec2(f.x, flipV ? 1.f - f.y : f.y);
    c.color = ColorMath::PackRgba8(engine::ColorLerp(bottom, top, f.y));
    return c;
  };
  const Corner first = corner(fan[0]);
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    Emit(s, first, shape);
    Emit(s, corner(fan[i]), shape);
    Emit(s, corner(fan[i + 1]), shape);
  }
}

void UiMeshBuilder::AddCanvases() {
  for (const engine::UICanvas* canvas : engine::UICanvas::All()) AddCanvas(*canvas);
}

void UiMeshBuilder::AddCanvas(const engine::UICanvas& canvas) {
  Space s;
  s.world = canvas.renderMode == engine::UICanvas::RenderMode::WorldSpace;
  if (s.world) {
    s.canvasToOut = canvas.CanvasToWorldMatrix();
  } else {
    // With a factor of 2, canvas unit 100 lands on pixel 200; z is left at 0.
    const float k = canvas.ScaleFactor();
    s.canvasToOut = glm::scale(engine::Mat4(1.f), Vec3(k, k, 1.f));
  }
  canvas.CollectDrawList(items_);
  for (const engine::UIDrawItem& item : items_) {
    // Skipped before any run is touched, so invisible items do not break up a batch.
    if (!item.graphic || item.alpha <= 0.f) continue;
    s.localToCanvas = item.placement.toCanvas;
    if (const auto* image = dynamic_cast<const engine::UIImage*>(item.graphic))
      AddImage(*image, item, s);
    else if (const auto* text = dynamic_cast<const engine::UIText*>(item.graphic))
      AddText(*text, item, s);
  }
  // The caret comes after the items so that it lies on top of them. The canvas comparison makes
  // sure that only the canvas holding the focused field draws it.
  if (!s.world) {
    if (const engine::UIInputField* field = engine::UIEventSystem::Current().FocusedInputField())
      if (const auto* rect = field->gameObject().GetComponent<engine::UIRect>();
          rect && rect->canvas() == &canvas && field->IsCaretVisible())
        AddCaret(*field, s);
  }
}

void UiMeshBuilder::AddImage(const engine::UIImage& image, const engine::UIDrawItem& item,
                             const Space& s) {
  const Color color = image.DrawColor(item.alpha);
  if (color.a <= 0.f) return;
  const engine::GameObject& object = image.gameObject();
  // The button is tested first, so an object with both components is styled as a button.
  const Control control = object.GetComponent<engine::UIButton>()       ? Control::Button
                          : object.GetComponent<engine::UIInputField>() ? Control::Field
                                                                        : Control::None;
  const Style style = StyleFor(image.sprite, control);
  std::uint32_t texture = 0;
  if (style.textured) texture = textures_.Sprite(image.sprite);
  engine::Rect rect = image.DrawRect(item.placement.local);
  // Sprite() has to run before this, because SpriteSize answers for sprites it has loaded. A
  // spriteSize of zero means the model could not fit the picture itself.
  if (texture && image.preserveAspect && image.spriteSize == Vec2(0.f))
    rect = FitAspect(item.placement.local, textures_.SpriteSize(image.sprite));
  if (rect.size.x <= 0.f || rect.size.y <= 0.f) return;
  fan_ = image.FilledShape();
  // Fewer than three points enclose no area. Leaving before a run is opened also keeps empty runs
  // out of the lists.
  if (fan_.size() < 3) return;
  // Plain shapes read no texture, so they join whatever run is open.
  if (texture)
    UseTexture(texture, s.world);
  else
    UseAnyTexture(s.world);

  Shape face;
  face.param = texture ? 0.f : kNoTexture;
  face.center = rect.center();
  face.half = rect.size * 0.5f;
  const float maxRadius = std::min(face.half.x, face.half.y);
  // A corner cannot be rounder than half the shorter side: "@rounded:50" on a 200 x 60 panel ends
  // up with 30.
  face.radius = std::min(style.radius < 0.f ? DefaultRadius(rect.size) : style.radius, maxRadius);

  // The quad is widened by the blur on every side to give the soft edge room, while the shape's
  // half size stays that of the face. The alpha is multiplied by the image's, so the shadow fades
  // along with it.
  auto shadow = [&](float blur, Vec2 offset, float alpha) {
    Shape sh = face;
    sh.center = face.center + offset;
    sh.softness = blur;
    sh.mode = UiMode::Shadow;
    const std::uint32_t c = ColorMath::PackRgba8(Color(0.05f, 0.03f, 0.12f, alpha * color.a));
    const Vec2 lo = rect.min + offset - Vec2(blur), hi = rect.max() + offset + Vec2(blur);
    const Corner corners[4] = {{lo, Vec2(0.f), c},
                               {Vec2(hi.x, lo.y), Vec2(0.f), c},
                               {hi, Vec2(0.f), c},
                               {Vec2(lo.x, hi.y), Vec2(0.f), c}};
    AddQuad(s, corners, sh);
  };

  switch (style.shape) {
    case Style::Shape::Plain:
      AddFan(s, rect, fan_, color, color, face, true);
      break;
    case Style::Shape::Rounded:
    case Style::Shape::Circle: {
      if (style.shape == Style::Shape::Circle) face.radius = maxRadius;
      const float side = std::min(rect.size.x, rect.size.y);
      if (style.shadow) {
        // A shorter side of 100 gives a blur of 8 and a drop of 3.2. The clamp holds the blur at 6
        // below a side of 75 and at 28 above 350.
        const float blur = std::clamp(0.08f * side, 6.f, 28.f);
        shadow(blur, Vec2(0.f, -0.4f * blur), 0.28f);
      }
      face.mode = UiMode::Rounded;
      AddFan(s, rect, fan_, color, color, face, true);
      break;
    }
    case Style::Shape::Chunky: {
      // A raised button: the lip is the face's darker side showing below it.
      const float lip = std::clamp(0.075f * rect.size.y, 4.f, 14.f);
      // For a button 60 high the lip is 4.5 and the blur 7.2, which puts the shadow 4.5 + 2.52 =
      // 7.02 lower, so it shows beneath the lip too.
      const float blur = std::clamp(0.12f * rect.size.y, 6.f, 22.f);
      shadow(blur, Vec2(0.f, -lip - 0.35f * blur), 0.3f);
      Shape side = face;
      side.mode = UiMode::Rounded;
      side.center = face.center - Vec2(0.f, lip);
      // The rectangle must move by the same amount as side.center, since Emit measures each corner
      // from that centre.
      const engine::Rect lipRect(rect.min - Vec2(0.f, lip), rect.size);
      const Color lipColor = ColorMath::Shade(color, 0.72f);
      AddFan(s, lipRect, fan_, lipColor, lipColor, side, true);
      face.mode = UiMode::Rounded;
      // Drawn last, so it covers all of the lip but the strip below; the colour runs from plain at
      // the bottom to lighter at the top.
      AddFan(s, rect, fan_, color, ColorMath::Lighten(color, 0.16f), face, true);
      break;
    }
  }
}

// Draws one pass over the quads the caller left in glyphs_. Shadow, outline and face reuse the
// same quads with another offset, colour and edge. The caller must already have opened a run with
// the atlas texture.
void UiMeshBuilder::AddGlyphs(const Space& s, Vec2 topLeft, Vec2 offset, const Color& color,
                              UiMode mode, float edge, float softness) {
  if (color.a <= 0.f) return;
  Shape shape;
  shape.mode = mode;
  shape.param = edge;
  shape.softness = softness;
  const std::uint32_t c = ColorMath::PackRgba8(color);
  for (const GlyphQuad& q : glyphs_) {
    const Vec2 lo = topLeft + offset + q.min, hi = topLeft + offset + q.max;
    // Atlas rows run downwards: the glyph's top edge has the smaller v.
    const Corner corners[4] = {{lo, Vec2(q.uvMin.x, q.uvMax.y), c},
                               {Vec2(hi.x, lo.y), Vec2(q.uvMax.x, q.uvMax.y), c},
                               {hi, Vec2(q.uvMax.x, q.uvMin.y), c},
                               {Vec2(lo.x, hi.y), Vec2(q.uvMin.x, q.uvMin.y), c}};
    AddQuad(s, corners, shape);
  }
}

void UiMeshBuilder::AddText(const engine::UIText& text, const engine::UIDrawItem& item,
                            const Space& s) {
  const Color color = text.DrawColor(item.alpha);
  if (color.a <= 0.f || text.text.empty()) return;
  std::uint32_t texture = 0;
  GlyphAtlas* atlas = textures_.Atlas(text.fontName, texture);
  if (!atlas) return;
  const engine::FontMetrics& metrics = engine::FontLibrary::Get(text.fontName);
  const engine::Rect local = item.placement.local;
  const engine::TextLayout layout = text.Layout(local);
  // fontSize is the height of a line, not of an em: size 24 in a font whose line height is 1.2 em
  // gives an em of 20 units.
  const float em = text.fontSize / metrics.LineHeight();
  // Written this way round so that NaN, as from 0 / 0, is turned away as well.
  if (!(em > 0.f)) return;
  glyphs_.clear();
  TextQuads::Build(text.text, layout, metrics, em, *atlas, glyphs_);
  // Text that yields no quads must not open a run.
  if (glyphs_.empty()) return;
  UseTexture(texture, s.world);
  const Vec2 topLeft(local.min.x, local.max().y);
  // color.a already includes the item's alpha, so shadow and outline fade together with the
  // letters.
  if (text.shadow)
    AddGlyphs(s, topLeft, text.shadowOffset, Faded(text.shadowColor, color.a), UiMode::SoftText,
              0.5f, 0.12f);
  // Dividing by em turns the width from element units into ems: 2 units at an em of 20 are 0.1.
  if (text.outline && text.outlineWidth > 0.f)
    AddGlyphs(s, topLeft, Vec2(0.f), Faded(text.outlineColor, color.a), UiMode::Text,
              GlyphAtlas::EdgeOutwards(text.outlineWidth / em), 0.f);
  AddGlyphs(s, topLeft, Vec2(0.f), color, UiMode::Text, 0.5f, 0.f);
}

// The caret is no draw item, so the text's placement, layout and alpha are worked out again here.
void UiMeshBuilder::AddCaret(const engine::UIInputField& field, const Space& canvasSpace) {
  const engine::UIText* text = field.textComponent.Get();
  if (!text) return;
  const engine::UIRect* rect = text->rectTransform();
  if (!rect) return;
  const engine::UIRect::Placement placement = rect->Resolve();
  const engine::FontMetrics& metrics = engine::FontLibrary::Get(text->fontName);
  const engine::TextLayout layout = text->Layout(placement.local);
  const float em = text->fontSize / metrics.LineHeight();
  // Line baselines are measured down from the top of the box, hence the subtraction. An empty text
  // has no line, so the ascent stands in and the caret sits where the first letter would.
  const float baseline = placement.local.max().y -
                         (layout.lines.empty() ? metrics.Ascent() * em : layout.lines[0].baseline);
  const float above = metrics.Ascent() * em;
  const float below = (metrics.LineHeight() - metrics.Ascent()) * em;
  const float x = field.CaretLocalX();
  // The minimum of 2 units applies up to a font size of about 28.
  const float w = std::max(2.f, 0.07f * text->fontSize);
  const float alpha = engine::UIGroup::EffectiveState(text->gameObject()).alpha;
  const std::uint32_t c = ColorMath::PackRgba8(text->DrawColor(alpha));

  // A copy, because the caret is placed in the text's own space rather than that of the last item
  // drawn.
  Space s = canvasSpace;
  s.localToCanvas = placement.toCanvas;
  UseAnyTexture(s.world);
  Shape shape;
  shape.param = kNoTexture;
  const Vec2 lo(x - 0.5f * w, baseline - 0.8f * below), hi(x + 0.5f * w, baseline + above);
  const Corner corners[4] = {{lo, Vec2(0.f), c},
                             {Vec2(hi.x, lo.y), Vec2(0.f), c},
                             {hi, Vec2(0.f), c},
                             {Vec2(lo.x, hi.y), Vec2(0.f), c}};
  AddQuad(s, corners, shape);
}

void UiMeshBuilder::AddLabel(const engine::TextLabel& label, const Vec3& cameraRight,
                             const Vec3& cameraUp) {
  const float fade = std::clamp(label.fade, 0.f, 1.f);
  if (label.text.empty() || label.color.a * fade <= 0.f) return;
  std::uint32_t texture = 0;
  GlyphAtlas* atlas = textures_.Atlas(label.fontName, texture);
  if (!atlas) return;
  const engine::FontMetrics& metrics = engine::FontLibrary::Get(label.fontName);
  const engine::TextLayout layout = label.Layout();
  const float em = label.fontSize / metrics.LineHeight();
  if (!(em > 0.f)) return;
  glyphs_.clear();
  TextQuads::Build(label.text, layout, metrics, em, *atlas, glyphs_);
  if (glyphs_.empty()) return;

  const engine::Mat4& m = label.transform().localToWorldMatrix();
  // The first two columns are the label's axes including its scale. A label facing the camera
  // takes the camera's directions but keeps these lengths, so it holds its size provided the
  // camera vectors are unit length.
  Vec3 right = Vec3(m[0]), up = Vec3(m[1]);
  if (label.facesCamera) {
    right = cameraRight * glm::length(right);
    up = cameraUp * glm::length(up);
  }
  Space s;
  s.world = true;
  // localToCanvas stays the identity, so label units go straight to the world. Points have z = 0,
  // which leaves the third column without effect on them; m[3] supplies the position.
  s.canvasToOut = engine::Mat4(engine::Vec4(right, 0.f), engine::Vec4(up, 0.f),
                               engine::Vec4(glm::cross(right, up), 0.f), m[3]);
  UseTexture(texture, true);
  const Vec2 topLeft = label.BoxTopLeft(layout);
  engine::Color color = label.color, outline = label.outlineColor;
  color.a *= fade;
  outline.a *= fade;
  // Here the width is a fraction of the font size, so the line height converts it to ems: 0.1 with
  // a line height of 1.2 gives 0.12.
  if (label.outlineWidth > 0.f)
    AddGlyphs(s, topLeft, Vec2(0.f), outline, UiMode::Text,
              GlyphAtlas::EdgeOutwards(label.outlineWidth * metrics.LineHeight()), 0.f);
  AddGlyphs(s, topLeft, Vec2(0.f), color, UiMode::Text, 0.5f, 0.f);
}

}  // namespace platform
