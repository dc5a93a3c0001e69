/*
 * Converts keys to names and back with SDL's tables, by plain casts, since a Key's number is its
 * SDL scancode.
 */
#include "engine/platform/Controls.h"

#include <SDL.h>

namespace Qel {

// Enumerators count upwards, so a slip inside one of these runs shows at its last key.
static_assert(static_cast<int>(Key::Space) == SDL_SCANCODE_SPACE &&
              static_cast<int>(Key::Up) == SDL_SCANCODE_UP &&
              static_cast<int>(Key::Keypad0) == SDL_SCANCODE_KP_0 &&
              static_cast<int>(Key::RightAlt) == SDL_SCANCODE_RALT);

std::string KeyName(Key key) { return SDL_GetScancodeName(static_cast<SDL_Scancode>(key)); }

std::optional<Key> KeyNamed(const std::string& name) {
  const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
  if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return static_cast<Key>(code);
}

}  // namespace Qel
