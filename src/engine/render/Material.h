// How a surface is drawn. As an asset it is a file under materials/, or written in place
// (docs/rendering.md). A material is shared: changing it changes everything drawn with it.
#pragma once

#include <memory>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace Qel {

template <class T>
class Type;

enum class Shader {
  Lit,
  Unlit,
  Water,       // `color` in the shallows, `secondColor` in the deep, foam along the shore
  Sky,         // `color` overhead, `secondColor` at the horizon, with clouds and stars
  Silhouette,  // shows only where something stands in front of it
  Outline,     // the back of a hull that lies `offset` outside the mesh
  Glow,        // brightest along the rim, and clear in the middle
  Blur,        // the texture, blurred
  Interface,   // glyphs and rounded rectangles, as the vertices' normals describe them
};

/// A grain that Lit draws from world positions, so that it needs no texture coordinates.
enum class Pattern { None, Ground, Checks, Ripples, Bricks, Planks };
/// `Premultiplied` is for a picture whose colours were drawn over clear black, and so are already
/// multiplied by their alpha, as a picture of a model drawn by the interface is.
enum class Blend { Opaque, Cutout, Alpha, Additive, Multiply, Premultiplied };

struct Material {
  static constexpr const char* FOLDER = "materials";
  static void Describe(Type<Material>& type);

  /// By its key under materials/. Throws ContentError when it is missing or damaged.
  static std::shared_ptr<Material> Load(std::string_view key);
  /// Lit and white, so that a mesh shows its own colours.
  static const std::shared_ptr<Material>& Default();

  /// An opaque material blends too while its colour's alpha is below 1.
  Blend EffectiveBlend() const;
  bool IsTransparent() const { return EffectiveBlend() > Blend::Cutout; }

  // Properties by the names noted below. An unknown name, or one of another kind, throws.
  static bool HasProperty(std::string_view name);
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  void SetVector(std::string_view name, Vec4 value);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> value);

  Shader shader = Shader::Lit;
  Blend blend = Blend::Opaque;
  Color color;                       // "_Color", "_TintColor"
  Color secondColor;                 // see Shader
  Color emission = COLOR_BLACK;      // "_EmissionColor"
  float alpha = 1;                   // "_Alpha", on top of the colour's
  std::shared_ptr<Texture> texture;  // "_MainTex", "_BackgroundTex"
  Vec2 textureOffset{0, 0};
  Vec2 textureScale{1, 1};
  Vec4 offsetVector{0, 0, 0, 0};  // "_OffsetVector": x and y slide the texture further
  bool repeats = true;            // whether the texture tiles

  Pattern pattern = Pattern::None;
  float patternSize = 2;  // world units
  float patternStrength = 1;
  float rim = 1;    // "_RimIntensity"
  float gloss = 0;  // 0..1, the sun's highlight

  float offset = 0;    // "_Offset": pushes the surface out along its normals, in world units
  float wind = 0;      // "_WindIntensity": sway for each unit of distance from the mesh's origin
  float windTime = 0;  // "_WindTime": radians added to the sway's own clock

  float rotation = 0;   // "_Rotation": the sky's yaw
  float clouds = 0.5f;  // the share of the sky that they cover
  Color cloudColor;
  float stars = 0;

  bool isTwoSided = false;
  bool testsDepth = true;  // false shows through everything
  bool hasFog = true;
  bool fadesNearEye = false;  // thins out close to a perspective camera, rather than filling it
  int order = 0;  // among transparent things, a higher one is drawn later whatever its distance

  /// What tweens of this material belong to. A copy gets one of its own.
  struct Identity : Referable {
    Identity() {}
    Identity(const Identity&) : Referable() {}
    Identity& operator=(const Identity&) { return *this; }
    bool operator==(const Identity&) const { return true; }  // it says nothing of the looks
  } identity{};

  /// Whether the two draw alike.
  bool operator==(const Material&) const = default;
};

/// A material's key, or its fields.
void Read(const Node& node, std::shared_ptr<Material>& material);

}  // namespace Qel
