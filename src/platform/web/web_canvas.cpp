/*
 * Ties the page to the engine. Open() creates the WebGL context, measures the canvas and registers
 * the browser callbacks with the WebCanvas as their user data; the free handler functions get it
 * back from there and pass events to its PointerTracker, to its gesture and visibility methods, or
 * straight to engine::Input. Typed text takes another way: a script listens on a hidden input and
 * calls an exported C function. The object must stay at one address while the callbacks are
 * registered, and the destructor removes them.
 */
#include "platform/web/web_canvas.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/input.h"
#include "platform/log.h"

// A text field's keyboard: a hidden text input of the page (the shell's #textinput) takes
// the focus while the game edits a field, so a phone opens its keyboard; what is typed
// into it is handed over and the input emptied again.
// clang-format off
EM_JS(void, orvella_text_input_focus, (int editing), {
  var input = document.getElementById("textinput");
  if (!input) return;
  if (!input.orvellaHooked) {
    // The mark sits on the element itself, so the listener is added once however often the focus
    // changes.
    input.orvellaHooked = true;
    input.addEventListener(
        "input", function(e) {
          var text = input.value;
          // Emptied at once, so the next event brings only what was typed since.
          input.value = "";
          if (text.length > 0) {
            // The copy lives only until the call returns; the receiver must not keep the pointer.
            var ptr = allocateUTF8(text);
            _orvella_web_text_typed(ptr);
            _free(ptr);
          }
        });
  }
  if (editing)
    input.focus({preventScroll : true});
  else
    input.blur();
});
// clang-format on

// The canvas's top left corner on the page, in CSS pixels.
EM_JS(double, orvella_canvas_left, (const char* selector),
      { return document.querySelector(UTF8ToString(selector)).getBoundingClientRect().left; });
EM_JS(double, orvella_canvas_top, (const char* selector),
      { return document.querySelector(UTF8ToString(selector)).getBoundingClientRect().top; });

namespace {

platform::WebCanvas* FromUser(void* user) { return static_cast<platform::WebCanvas*>(user); }

EM_BOOL HandleTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  platform::WebCanvas& canvas = *FromUser(user);
  // For browsers the end of a touch is the user gesture, not its start.
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) canvas.OnGesture();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that are down but did not cause this event; passing them on
    // would, for example, end a drag when another finger lifts.
    if (!t.isChanged) continue;
    const engine::Vec2 at = canvas.CssToCanvas(t.targetX, t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        canvas.pointer().TouchStart(t.identifier, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        canvas.pointer().TouchMove(t.identifier, at);
        break;
      default:  // end or cancel
        canvas.pointer().TouchEnd(t.identifier, at);
        break;
    }
  }
  return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from the touch
}

EM_BOOL HandleMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  platform::WebCanvas& canvas = *FromUser(user);
  // A press is a user gesture for the browser (a release is not).
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) canvas.OnGesture();
  // Page coordinates, so that a button let go outside the canvas still lands where it is.
  const double left = orvella_canvas_left(canvas.selector().c_str());
  const double top = orvella_canvas_top(canvas.selector().c_str());
  // With clientX 250 and the canvas's left edge at 100.4, x is 149.6, rounded to 150. Left of the
  // canvas it is negative.
  const engine::Vec2 at = canvas.CssToCanvas(long(std::lround(double(e->clientX) - left)),
                                             long(std::lround(double(e->clientY) - top)));
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    // Button 0 is the main one; other buttons count as a gesture but never take the pointer.
    if (e->button == 0) canvas.pointer().MouseDown(at);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    if (e->button == 0) canvas.pointer().MouseUp(at);
  } else {
    canvas.pointer().MouseMove(at);
  }
  // EM_TRUE cancels the browser's default action, so a press on the canvas does not move the
  // page's focus. Moves and releases are heard on the whole document and keep their defaults.
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

// Matches the names the browser gives in KeyboardEvent.key. Any other key, such as "a", gives
// None.
engine::Key KeyFromName(const char* key) {
  struct Named {
    const char* name;
    engine::Key key;
  };
  static const Named kKeys[] = {
      {"Backspace", engine::Key::Backspace}, {"Delete", engine::Key::Delete},
      {"Enter", engine::Key::Enter},         {"Escape", engine::Key::Escape},
      {"ArrowLeft", engine::Key::Left},      {"ArrowRight", engine::Key::Right},
      {"Home", engine::Key::Home},           {"End", engine::Key::End}};
  for (const Named& k : kKeys)
    if (std::strcmp(k.name, key) == 0) return k.key;
  return engine::Key::None;
}

EM_BOOL HandleKey(int, const EmscriptenKeyboardEvent* e, void* user) {
  // Comes before the lookup, so a key with no engine name counts as the first gesture too.
  FromUser(user)->OnGesture();
  const engine::Key key = KeyFromName(e->key);
  if (key == engine::Key::None) return EM_FALSE;  // text comes through the input event
  engine::Input::FeedKey(key);
  return key == engine::Key::Backspace ? EM_TRUE : EM_FALSE;  // no "back" navigation
}

EM_BOOL HandleVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  FromUser(user)->OnVisibility(e->hidden != 0);
  return EM_FALSE;
}

// A button or finger may be let go while another window has the focus, and that release might not
// be reported here, so the pointer is freed now.
EM_BOOL HandleBlur(int, const EmscriptenFocusEvent*, void* user) {
  FromUser(user)->pointer().Release();
  return EM_FALSE;
}

}  // namespace

// Only the script calls this; KEEPALIVE stops the linker from dropping it as unused.
extern "C" EMSCRIPTEN_KEEPALIVE void orvella_web_text_typed(const char* utf8) {
  engine::Input::FeedText(utf8);
}

namespace platform {

WebCanvas::WebCanvas(std::string selector) : selector_(std::move(selector)) {}

WebCanvas::~WebCanvas() {
  const char* target = selector_.c_str();
  // A null callback removes a handler. All of them hold a pointer to this object, so each one set
  // in Open() needs its line here.
  emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  // Also covers a context that was created but could not be made current.
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

std::string WebCanvas::Open() {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  // The renderer draws into its own multisampled frame and resolves it onto the page: the
  // page's own buffer is single-sampled (a blit needs that) and needs no depth.
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_FALSE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;
  attrs.premultipliedAlpha = EM_TRUE;
  attrs.preserveDrawingBuffer = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context_ = int(emscripten_webgl_create_context(selector_.c_str(), &attrs));
  if (context_ <= 0) return "this browser gives the page no WebGL 2";
  if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS)
    return "the WebGL 2 context cannot be made current";
  // Runs before the handlers are registered, so the pointer's scale is set when the first event
  // comes.
  UpdateSize();

  const char* target = selector_.c_str();
  emscripten_set_touchstart_callback(target, this, EM_TRUE, HandleTouch);
  emscripten_set_touchmove_callback(target, this, EM_TRUE, HandleTouch);
  emscripten_set_touchend_callback(target, this, EM_TRUE, HandleTouch);
  emscripten_set_touchcancel_callback(target, this, EM_TRUE, HandleTouch);
  emscripten_set_mousedown_callback(target, this, EM_TRUE, HandleMouse);
  // Presses are taken on the canvas only, but moves and releases on the whole document, so a drag
  // that leaves the canvas goes on and can end.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, HandleMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, HandleMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, HandleKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, HandleVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, HandleBlur);
  // The event tells only of changes, so a page that starts out hidden has to be asked for. The
  // visibility listener is not called for this.
  EmscriptenVisibilityChangeEvent state;
  if (emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS)
    hidden_ = state.hidden != 0;
  return {};
}

bool WebCanvas::UpdateSize() {
  double cssW = 0.0, cssH = 0.0;
  emscripten_get_element_css_size(selector_.c_str(), &cssW, &cssH);
  // width_ is 0 until the first pass, so the first call gets through even when the canvas measures
  // 0 by 0.
  if (cssW == cssWidth_ && cssH == cssHeight_ && width_ > 0) return false;
  cssWidth_ = cssW;
  cssHeight_ = cssH;
  const double ratio = emscripten_get_device_pixel_ratio();
  // A canvas with no size on the page still gets one pixel, which keeps the drawable size above
  // zero.
  const int w = std::max(1, int(std::lround(cssW * ratio)));
  const int h = std::max(1, int(std::lround(cssH * ratio)));
  emscripten_set_canvas_element_size(selector_.c_str(), w, h);
  // Can be false though the CSS size changed: at ratio 1, widths of 100 and 100.2 both give 100
  // pixels.
  const bool changed = w != width_ || h != height_;
  width_ = w;
  height_ = h;
  // Taken from the rounded size rather than the ratio, so the canvas's far edge maps exactly: 333
  // CSS pixels at 1.5 give 500, a scale of 500 / 333. A zero size falls back to 1 to avoid
  // dividing by it.
  pointer_.SetScale(
      {cssW > 0.0 ? float(double(w) / cssW) : 1.f, cssH > 0.0 ? float(double(h) / cssH) : 1.f});
  return changed;
}

// Changes the type only. The result stays in CSS pixels because PointerTracker applies the scale;
// scaling here would apply it twice.
engine::Vec2 WebCanvas::CssToCanvas(long targetX, long targetY) const {
  return {float(targetX), float(targetY)};
}

void WebCanvas::SetTextInput(bool editing) {
  // Repeated calls with the same state stop here and leave the page's focus alone.
  if (editing == editing_) return;
  editing_ = editing;
  orvella_text_input_focus(editing ? 1 : 0);
}

void WebCanvas::OnGesture() {
  if (gestured_) return;
  // Set even when there is no listener, so one installed after the first gesture is never called.
  gestured_ = true;
  if (firstGesture_) firstGesture_();
}

void WebCanvas::OnVisibility(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  // Released before the listener runs, so a frame run from there already has the pointer up.
  if (hidden) pointer_.Release();
  if (visibility_) visibility_(hidden);
}

}  // namespace platform
