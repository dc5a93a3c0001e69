// A set of root objects that are loaded and unloaded together.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace Qel {

class Object;

class Scene : public Referable {
 public:
  Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

  const std::string& Name() const { return _name; }
  /// Its place in the game's list of scenes, or -1.
  int BuildIndex() const { return _buildIndex; }
  const std::vector<Object*>& Roots() const { return _roots; }
  /// Until a scene is awake its objects count as inactive. Templates live in one that never wakes.
  bool IsAwake() const { return _isAwake; }

 private:
  friend class Object;
  friend class World;

  std::string _name;
  int _buildIndex;
  std::vector<Object*> _roots;
  bool _isAwake = false;
};

}  // namespace Qel
