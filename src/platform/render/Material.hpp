#pragma once
// How a surface looks: a colour, an optional pattern made in code (checker, stripes, asphalt
// noise) blended towards a second colour, and an unlit flag for flat, UI-like things. A data asset,
// so scenes name materials once and share them.
#include <string>
#include <string_view>

#include "platform/engine/Fields.hpp"
#include "platform/math/Color.hpp"

namespace skid {

enum class TexturePattern { None, Checker, Stripes, Asphalt };

// "none", "checker", "stripes", "asphalt" in any case; anything else is None.
TexturePattern parseTexturePattern(std::string_view name);

// The resolved values one draw uses: a material with a renderer's tint applied.
struct MaterialParams {
    Color color = Color::white();
    Color secondaryColor = Color::black();
    TexturePattern pattern = TexturePattern::None;
    // Pattern repeats per world unit of the mesh's texture coordinates.
    float textureScale = 1;
    bool unlit = false;

    bool transparent() const { return color.a < 0.999f; }
    bool operator==(const MaterialParams&) const = default;
};

class Material : public DataAsset {
  public:
    static constexpr std::string_view kTypeName = "Material";
    std::string_view typeName() const override { return kTypeName; }
    void describe(Fields& fields) override;

    Color color = Color::white();
    Color secondaryColor{0.1f, 0.1f, 0.1f, 1};
    std::string texture;
    float textureScale = 1;
    bool unlit = false;

    // Colours multiply by the tint.
    MaterialParams resolve(Color tint = Color::white()) const;
};

}  // namespace skid
