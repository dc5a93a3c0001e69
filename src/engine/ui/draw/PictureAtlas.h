// The one texture that the interface keeps its pictures of models in. Pictures are laid on shelves
// from the bottom up, and never moved or taken back one by one: once a picture finds no room, the
// atlas is emptied at the start of the next frame, and each picture that is still shown is drawn
// anew there. The atlas grows when one frame's pictures alone fill half of it, and is let go a
// frame after no picture is left to use it, so that a list whose tiles are all swapped keeps it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"

namespace Qel {

class Texture;

class PictureAtlas {
 public:
  static constexpr int FIRST_SIDE = 1024;  // pixels
  static constexpr int LARGEST_SIDE = 2048;

  /// A place in the atlas, in its pixels from the lower left corner.
  struct Slot {
    int generation = -1;
    IVec2 min{0}, size{0};
  };

  /// A component that may use the atlas came or went.
  static void Join();
  static void Leave();
  /// Once a frame, before anything is drawn.
  static void LetGoIfUnused();

  /// Empties the atlas if it filled up in an earlier frame. Call it before using any slot in a
  /// frame.
  static void BeginUse();
  /// Whether what was drawn into the slot is still there.
  static bool Holds(const Slot& slot);
  /// A place of at least `size`, or none while the atlas is full.
  static std::optional<Slot> Take(IVec2 size);
  static const std::shared_ptr<Texture>& GetTexture();

  /// Of colour and depth on the graphics card; 0 while there is no atlas.
  static int64_t Bytes();
  /// Since the start.
  static int64_t PicturesDrawn() { return _picturesDrawn; }
  static void CountDrawn() { ++_picturesDrawn; }

 private:
  struct Shelf {
    int bottom, height, filled;
  };

  static void Empty();

  static inline int _users = 0;
  static inline IVec2 _size{FIRST_SIDE};
  static inline std::shared_ptr<Texture> _texture;
  static inline int _generation = 0;
  static inline std::vector<Shelf> _shelves;
  static inline std::optional<int64_t> _fullInFrame;
  static inline int64_t _takenInFrame = 0;  // square pixels
  static inline int64_t _frame = -1;
  static inline int64_t _idleFrom = -1;
  static inline bool _growsNext = false;
  static inline int64_t _picturesDrawn = 0;
};

}  // namespace Qel
