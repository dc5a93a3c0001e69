// Shrinks or stretches a picture in place by nearest-neighbour sampling, spreading its rows over
// one thread per processor.
#pragma once

namespace Qel {

struct Bitmap;

class TextureScale {
 public:
  static void Point(Bitmap& texture, int newWidth, int newHeight);
  /// The same with a given number of threads; 1 does it all on the calling thread.
  static void Point(Bitmap& texture, int newWidth, int newHeight, int cores);
};

}  // namespace Qel
