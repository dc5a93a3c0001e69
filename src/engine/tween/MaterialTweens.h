// Tweens of a material's named properties. The material is the target, so everything that is drawn
// with it changes: ask a renderer for its own material to change only that one.
#pragma once

#include <string>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace Qel::Tweens {

TweenOf<float> MaterialFloat(Material& material, const std::string& property, float to,
                             float duration);
TweenOf<Color> MaterialColor(Material& material, const std::string& property, Color to,
                             float duration);
/// The alpha of "_Color" alone.
TweenOf<float> Fade(Material& material, float alpha, float duration);
inline void Kill(const Material& material) { Kill(material.identity); }

}  // namespace Qel::Tweens
