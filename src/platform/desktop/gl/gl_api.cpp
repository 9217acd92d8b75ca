/*
 * Asks for the renderer's name through JavaScript in a web build and through glGetString
 * elsewhere, and yields an empty string when there is no answer.
 */
#include "platform/desktop/gl/gl_api.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, orvella_gl_renderer_name, (), {
  var name = "";
  if (typeof GLctx != "undefined" && GLctx) {
    // Without the extension, the masked name is used instead.
    var info = GLctx.getExtension("WEBGL_debug_renderer_info");
    name = GLctx.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : GLctx.RENDERER) || "";
  }
  return allocateUTF8(name);
});
// clang-format on
#endif

namespace platform {

std::string GlRendererName() {
#ifdef __EMSCRIPTEN__
  char* text = orvella_gl_renderer_name();
  std::string name = text ? text : "";
  // allocateUTF8 returns a heap block, which is freed here once the text has been copied.
  std::free(text);
  return name;
#else
  // glGetString returns null on an error, and a std::string must not be built from null.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
#endif
}

}  // namespace platform
