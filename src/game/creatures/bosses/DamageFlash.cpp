/*
 * Tints one material for a fixed time, holding its own shared pointer so the material outlives
 * both waits.
 */
#include "game/creatures/bosses/DamageFlash.h"

#include "engine/render/Material.h"

namespace Qel {

Routine FlashDamageColor(std::shared_ptr<Material> material) {
  co_await NextFrame();
  if (material) material->color = DAMAGE_COLOR;
  co_await Seconds(DAMAGE_COLOR_DURATION);
  if (material) material->color = COLOR_WHITE;
}

}  // namespace Qel
