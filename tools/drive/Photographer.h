// Takes pictures of the running game, through its own camera or from a chosen point.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/Bitmap.h"

namespace Qel {

class Photographer {
 public:
  /// The game's camera is only borrowed for each picture, so play goes on as it would have.
  void SetViewpoint(Vec3 from, Vec3 at) { _viewpoint = {from, LookRotation(at - from)}; }
  void ClearViewpoint() { _viewpoint.reset(); }

  /// At the window's size.
  Bitmap Take() const;
  /// As a PNG file. Throws when it cannot be written.
  void Save(const std::string& path) const;

 private:
  struct Pose {
    Vec3 position;
    Quat rotation;
  };

  std::optional<Pose> _viewpoint;
};

}  // namespace Qel
