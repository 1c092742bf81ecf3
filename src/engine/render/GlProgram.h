#pragma once
// A linked GLSL program made from a vertex and a fragment shader's source. A shader that does not
// compile or link leaves the program empty, with the compiler's words in Error().
#include <string>

namespace engine {

class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Ok() const { return id != 0; }
    const std::string& Error() const { return error; }
    unsigned Id() const { return id; }
    // A uniform's location; -1 when the program has none of that name (GL ignores -1).
    int Uniform(const char* name) const;

private:
    unsigned id = 0;
    std::string error;
};

}  // namespace engine
