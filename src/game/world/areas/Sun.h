// The scene's sun, as the areas that change the lighting use it. In a scene that has no sun of its
// own these do nothing.
#pragma once

namespace Qel {
class Light;
}

namespace Qel::Sun {

/// The scene's first sun; null when it has none.
Light* Find();

/// These two end a fade that is still running.
void Switch(bool on);
void Fade(bool on, float duration);

void SwitchShadows(bool on);

}  // namespace Qel::Sun
