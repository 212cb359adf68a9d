#pragma once
// A linked GLSL program. Compile and link errors are log lines carrying the driver's message, and
// leave the program invalid.
#include <string_view>

namespace skid {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Needs a current GL context. `name` goes into the log lines.
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return id_ != 0; }
    unsigned id() const { return id_; }
    void use() const;
    // -1 for a uniform the program does not have (GL ignores writes to -1). A driver query, so
    // callers look their uniforms up once after build().
    int uniform(const char* name) const;

  private:
    unsigned id_ = 0;
};

}  // namespace skid
