/*
 * Compiles a vertex and a fragment shader and links them into one GL program. build sets id_ only
 * once linking has succeeded, so after a failure id_ is 0 and uniform returns -1, a location GL
 * ignores.
 */
#include "platform/render/GlProgram.hpp"

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/engine/Log.hpp"

namespace skid {
namespace {

GLuint compile(std::string_view name, GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok)
        return s;
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The length GL reports includes the closing zero. With no log, one zeroed char still makes a
    // valid empty string.
    std::vector<char> text(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, static_cast<GLsizei>(text.size()), nullptr, text.data());
    Log::error(std::string("Renderer: the ") + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " shader of '" + std::string(name) + "' did not compile: " + text.data());
    glDeleteShader(s);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_)
        glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view name, const char* vs, const char* fs) {
    // Building again drops the old program first, so a failed rebuild does not leave it in use.
    if (id_) {
        glDeleteProgram(id_);
        id_ = 0;
    }
    const GLuint v = compile(name, GL_VERTEX_SHADER, vs);
    // GL never names a shader 0, so 0 marks failure.
    const GLuint f = v ? compile(name, GL_FRAGMENT_SHADER, fs) : 0;
    if (!v || !f) {
        if (v)
            glDeleteShader(v);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only flagged for deletion; they go when the program does.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(p, sizeof text, nullptr, text);
        Log::error("Renderer: the program '" + std::string(name) + "' did not link: " + text);
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

void GlProgram::use() const {
    glUseProgram(id_);
}

int GlProgram::uniform(const char* name) const {
    return id_ ? glGetUniformLocation(id_, name) : -1;
}

}  // namespace skid
