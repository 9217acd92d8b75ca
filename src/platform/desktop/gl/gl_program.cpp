/*
 * Compiles two shaders and links them into a program, keeping the work in progress apart from the
 * program in use. Start fills the pending handles and asks for no status; Finish takes them over,
 * checks compile and link results, and only on success replaces the current program. Uniform then
 * looks up locations in that program and remembers them until the next successful Finish.
 */
#include "platform/desktop/gl/gl_program.h"

#include <vector>

namespace platform {

namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL counts the closing zero in the length. At least one zero byte is kept, so a shader without
  // a log reads as an empty string.
  std::vector<char> log(size_t(length > 1 ? length : 1), '\0');
  glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
  return log.data();
}

GLuint StartShader(GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

bool Compiled(GLuint shader, std::string& error) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) error = ShaderLog(shader);
  return ok != 0;
}

}  // namespace

GlProgram::~GlProgram() {
  // A finished program and a pending one can exist together when a rebuild was started but not
  // finished, so both are released.
  if (id_) glDeleteProgram(id_);
  if (pending_) {
    glDeleteProgram(pending_);
    glDeleteShader(pendingVs_);
    glDeleteShader(pendingFs_);
  }
}

bool GlProgram::Build(const std::string& name, const std::string& vertexSource,
                      const std::string& fragmentSource, std::string* error) {
  Start(vertexSource, fragmentSource);
  return Finish(name, error);
}

void GlProgram::Start(const std::string& vertexSource, const std::string& fragmentSource) {
  // Starting again before Finish abandons the earlier attempt and frees its three objects.
  if (pending_) {
    glDeleteProgram(pending_);
    glDeleteShader(pendingVs_);
    glDeleteShader(pendingFs_);
  }
  pendingVs_ = StartShader(GL_VERTEX_SHADER, vertexSource);
  pendingFs_ = StartShader(GL_FRAGMENT_SHADER, fragmentSource);
  pending_ = glCreateProgram();
  glAttachShader(pending_, pendingVs_);
  glAttachShader(pending_, pendingFs_);
  glLinkProgram(pending_);
}

bool GlProgram::Finish(const std::string& name, std::string* error) {
  const GLuint program = pending_, vs = pendingVs_, fs = pendingFs_;
  // The handles are cleared before any check, so each way out leaves nothing pending and a second
  // Finish reports that nothing was started.
  pending_ = pendingVs_ = pendingFs_ = 0;
  if (!program) {
    if (error) *error = name + ": nothing was started";
    return false;
  }
  std::string log;
  bool ok = true;
  if (!Compiled(vs, log)) {
    if (error) *error = name + " vertex shader: " + log;
    ok = false;
  } else if (!Compiled(fs, log)) {
    if (error) *error = name + " fragment shader: " + log;
    ok = false;
  }
  // GL only marks an attached shader for deletion, so the link result stays valid and the shaders
  // go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!ok) {
    glDeleteProgram(program);
    return false;
  }
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(size_t(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, GLsizei(text.size()), nullptr, text.data());
    glDeleteProgram(program);
    if (error) *error = name + " link: " + text.data();
    return false;
  }
  // The old program is dropped only now, so a failed rebuild leaves the previous one usable.
  if (id_) glDeleteProgram(id_);
  id_ = program;
  // Locations belong to one linked program and may differ in the new one.
  uniforms_.clear();
  return true;
}

GLint GlProgram::Uniform(const char* name) {
  const auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(id_, name);
  // A result of -1 is remembered too, so an absent uniform is asked for once per name address.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace platform
