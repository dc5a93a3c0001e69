// A set of root objects that are loaded and unloaded together.
#pragma once

#include <cstdint>
#include <map>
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
  /// How many scenes of this name were made before this one in this run.
  int Visit() const { return _visit; }
  /// Counts every scene made in this run, so that no two have the same.
  int Serial() const { return _serial; }
  /// The frame in which it last woke, or -1.
  int64_t AwokeInFrame() const { return _awokeInFrame; }
  /// How many times this key was asked for before in this scene, so that copies of one thing, which
  /// share a path, still draw apart.
  int TakeOrdinal(const std::string& key) { return _ordinals[key]++; }

 private:
  friend class Object;
  friend class World;

  std::string _name;
  int _buildIndex;
  std::vector<Object*> _roots;
  bool _isAwake = false;
  int _visit = 0;
  int _serial = 0;
  int64_t _awokeInFrame = -1;
  std::map<std::string, int> _ordinals;
};

}  // namespace Qel
