#pragma once
// A linked GL program with its uniform locations looked up once by name.
#include <string>
#include <unordered_map>

#include "platform/desktop/gl/gl_api.h"

namespace platform {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure returns false with the driver's log in `error`.
  bool Build(const std::string& name, const std::string& vertexSource,
             const std::string& fragmentSource, std::string* error);
  // The same in two steps: Start hands both shaders and the link to the driver without
  // asking how they went, Finish asks (and waits). Programs started together before any
  // is finished can compile side by side on a driver that compiles in the background.
  void Start(const std::string& vertexSource, const std::string& fragmentSource);
  bool Finish(const std::string& name, std::string* error);
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }
  // -1 for a uniform the program does not have (GL ignores writes to -1). Names are
  // string literals: they are remembered by address, so a frame allocates nothing.
  GLint Uniform(const char* name);

 private:
  GLuint id_ = 0;
  GLuint pending_ = 0, pendingVs_ = 0, pendingFs_ = 0;  // started, not finished
  std::unordered_map<const char*, GLint> uniforms_;
};

}  // namespace platform
