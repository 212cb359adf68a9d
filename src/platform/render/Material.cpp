/*
 * Turns a material's authored values into the MaterialParams for one draw: resolve() applies the
 * tint and parses the pattern name.
 */
#include "platform/render/Material.hpp"

#include <algorithm>
#include <cctype>

namespace skid {
namespace {

bool sameWord(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has. The
    // unsigned char casts matter since tolower is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

TexturePattern parseTexturePattern(std::string_view name) {
    if (sameWord(name, "checker"))
        return TexturePattern::Checker;
    if (sameWord(name, "stripes"))
        return TexturePattern::Stripes;
    if (sameWord(name, "asphalt"))
        return TexturePattern::Asphalt;
    return TexturePattern::None;
}

void Material::describe(Fields& fields) {
    fields("color", color)("secondaryColor", secondaryColor)("texture", texture)(
        "textureScale", textureScale)("unlit", unlit);
}

MaterialParams Material::resolve(Color tint) const {
    MaterialParams p;
    // Alpha multiplies as well, so an opaque colour with a tint alpha of 0.5 comes out at 0.5 and
    // transparent() turns true.
    p.color = times(color, tint);
    p.secondaryColor = times(secondaryColor, tint);
    p.pattern = parseTexturePattern(texture);
    p.textureScale = textureScale;
    p.unlit = unlit;
    return p;
}

}  // namespace skid
