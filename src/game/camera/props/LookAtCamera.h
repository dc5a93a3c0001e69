// Turns a flat thing so that its +z faces the viewer.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class LookAtCamera : public QelBehaviour, public IAboutToDrawListener {
 public:
  void OnAboutToDraw(Camera&) override {
    if (const Camera* viewer = Camera::Main()) GetObject().LookAt(viewer->GetObject().Position());
  }
};

}  // namespace Qel
