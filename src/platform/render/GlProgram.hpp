#pragma once
// A linked GLSL program with its uniform locations looked up once. Compile and link errors are
// log lines carrying the driver's message, and leave the program invalid.
#include <string>
#include <string_view>
#include <unordered_map>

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
    // -1 for a uniform the program does not have (GL ignores writes to -1).
    int uniform(const char* name);

  private:
    unsigned id_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace skid
