/*
 * Makes tweens of a material's values by giving the general tween builders a way to read and write
 * them. Each is registered under the material's identity, which is also what Kill for a material
 * goes by.
 */
#include "engine/tween/MaterialTweens.h"

namespace Qel::Tweens {

TweenOf<float> MaterialFloat(Material& material, const std::string& property, float to,
                             float duration) {
  // The name is copied into both functions because they run after this call has returned, when the
  // caller's string may be gone; the material is held by reference.
  const auto get = [&material, property] { return material.GetFloat(property); };
  const auto set = [&material, property](float value) { material.SetFloat(property, value); };
  return To(material.identity, get, set, to, duration);
}

TweenOf<Color> MaterialColor(Material& material, const std::string& property, Color to,
                             float duration) {
  const auto get = [&material, property] { return material.GetColor(property); };
  const auto set = [&material, property](Color value) { material.SetColor(property, value); };
  return To(material.identity, get, set, to, duration);
}

TweenOf<float> Fade(Material& material, float alpha, float duration) {
  return Field(material.identity, material.color.a, alpha, duration);
}

}  // namespace Qel::Tweens
