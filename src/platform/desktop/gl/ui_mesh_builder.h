#pragma once
// Turns the UI model into triangles: every element of every active canvas in draw order
// (UICanvas::CollectDrawList), the focused input field's caret, and the world labels
// (TextLabel). Screen canvases come out in window pixels (origin bottom left), world
// canvases and labels in world units; runs of one texture become one draw call each.
//
// Looks beyond the model's plain rectangles, picked by sprite name:
//   ""            plain colour; on a button (an object with a UIButton) the chunky
//                 button: rounded face lit from the top, a darker lip below, a soft shadow;
//                 on a text field a flat rounded box
//   "@rounded"    rounded panel with a soft drop shadow; "@rounded:R" with radius R; on a
//                 button the chunky button with that radius
//   "@flat"       rounded panel without a shadow; "@flat:R"
//   "@circle"     an ellipse filling the rectangle
//   other names   a picture from the asset store (plain colour if it cannot be loaded)
// Radii are in the element's canvas units; the default is 0.3 of the shorter side, at
// most 48.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui/ui_draw_item.h"
#include "platform/desktop/gl/text_quads.h"
#include "platform/desktop/gl/ui_texture_source.h"
#include "platform/desktop/gl/ui_vertex.h"

namespace engine {
class UICanvas;
class UIImage;
class UIText;
class UIInputField;
class TextLabel;
}  // namespace engine

namespace platform {

struct UiRun {
  std::uint32_t texture = 0;
  std::uint32_t first = 0;  // first vertex
  std::uint32_t count = 0;  // vertices, three per triangle
};

class UiMeshBuilder {
 public:
  // The `param` of pictures and boxes that read no texture.
  static constexpr float kNoTexture = -1.f;

  // How a picture is drawn, from its sprite name and whether it is a button's.
  struct Style {
    enum class Shape { Plain, Rounded, Circle, Chunky } shape = Shape::Plain;
    float radius = -1.f;  // < 0: the default for the size
    bool shadow = false;
    bool textured = false;  // the sprite is a picture to load
  };
  enum class Control { None, Button, Field };
  static Style StyleFor(const std::string& sprite, Control control);
  static float DefaultRadius(engine::Vec2 size);
  // The centred part of `local` with a picture's proportions: for images that keep
  // their aspect while the model does not know their sprite's size yet.
  static engine::Rect FitAspect(const engine::Rect& local, engine::Vec2 pictureSize);

  explicit UiMeshBuilder(UiTextureSource& textures);

  void Clear();
  // Every active canvas, in draw order.
  void AddCanvases();
  void AddCanvas(const engine::UICanvas& canvas);
  // A world label; with facesCamera it lies in the plane of `cameraRight` and `cameraUp`.
  void AddLabel(const engine::TextLabel& label, const engine::Vec3& cameraRight,
                const engine::Vec3& cameraUp);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiRun>& screenRuns() const { return screenRuns_; }
  const std::vector<UiRun>& worldRuns() const { return worldRuns_; }

 private:
  // Where the current element's local units go.
  struct Space {
    bool world = false;
    engine::Mat4 canvasToOut{1.f};  // canvas units to pixels or world
    engine::UIMatrix localToCanvas{1.f};
    engine::Vec3 Map(engine::Vec2 local) const;
  };
  struct Corner {
    engine::Vec2 local{0.f};
    engine::Vec2 uv{0.f};
    std::uint32_t color = 0;
  };
  struct Shape {
    engine::Vec2 center{0.f}, half{0.f};
    float radius = 0.f, softness = 0.f, param = 0.f;
    UiMode mode = UiMode::Image;
  };

  void AddImage(const engine::UIImage& image, const engine::UIDrawItem& item, const Space& s);
  void AddText(const engine::UIText& text, const engine::UIDrawItem& item, const Space& s);
  void AddCaret(const engine::UIInputField& field, const Space& canvasSpace);
  void AddGlyphs(const Space& s, engine::Vec2 topLeft, engine::Vec2 offset,
                 const engine::Color& color, UiMode mode, float edge, float softness);
  // A filled shape (fractions of `rect`) as a fan.
  void AddFan(const Space& s, const engine::Rect& rect, const std::vector<engine::Vec2>& fan,
              const engine::Color& bottom, const engine::Color& top, const Shape& shape,
              bool flipV);
  void AddQuad(const Space& s, const Corner (&c)[4], const Shape& shape);
  void Emit(const Space& s, const Corner& c, const Shape& shape);
  void UseTexture(std::uint32_t texture, bool world);
  // For shapes that read no texture: continues the open run, whatever its texture.
  void UseAnyTexture(bool world);

  UiTextureSource& textures_;
  std::vector<UiVertex> vertices_;
  std::vector<UiRun> screenRuns_, worldRuns_;
  std::vector<UiRun>* current_ = nullptr;
  std::vector<engine::UIDrawItem> items_;
  std::vector<GlyphQuad> glyphs_;
  std::vector<engine::Vec2> fan_;
};

}  // namespace platform
