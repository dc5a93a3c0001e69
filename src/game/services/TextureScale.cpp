/*
 * Resizes a picture by choosing one source pixel for each target pixel, without blending. The
 * source is copied aside and the result built in a second buffer, so the picture itself changes
 * only at the end. Bands of rows share one Scaling, and as no two write the same row, only the
 * finish counter needs the lock.
 */
#include "game/services/TextureScale.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/Bitmap.h"

namespace Qel {
namespace {

struct Scaling {
  const uint32_t* texColors;
  uint32_t* newColors;
  int w;
  float ratioX;
  float ratioY;
  int w2;
};

/// Rows [start, end) of the result. Each band writes only its own rows.
struct ThreadData {
  int start;
  int end;
};

void PointBand(const Scaling& scaling, ThreadData band) {
  for (int y = band.start; y < band.end; ++y) {
    // Truncated before the multiplication, so that it is the start of a whole source row. From 4
    // by 2 to 8 by 4 both ratios are 0.5: target row 3 gives 1 * 4 = 4, and x = 5 adds 2.5, which
    // picks source pixel 6.
    const int row = static_cast<int>(scaling.ratioY * static_cast<float>(y)) * scaling.w;
    for (int x = 0; x < scaling.w2; ++x) {
      const int source =
          static_cast<int>(static_cast<float>(row) + scaling.ratioX * static_cast<float>(x));
      scaling.newColors[y * scaling.w2 + x] = scaling.texColors[source];
    }
  }
}

}  // namespace

void TextureScale::Point(Bitmap& texture, int newWidth, int newHeight) {
  Point(texture, newWidth, newHeight, static_cast<int>(std::thread::hardware_concurrency()));
}

void TextureScale::Point(Bitmap& texture, int newWidth, int newHeight, int cores) {
  if (newWidth <= 0 || newHeight <= 0 || texture.size.x <= 0 || texture.size.y <= 0) return;
  const size_t sourceCount = static_cast<size_t>(texture.size.x) * texture.size.y;
  std::vector<uint32_t> texColors(sourceCount);
  std::memcpy(texColors.data(), texture.rgba.data(), sourceCount * 4);
  std::vector<uint32_t> newColors(static_cast<size_t>(newWidth) * newHeight);
  const Scaling scaling{texColors.data(),
                        newColors.data(),
                        texture.size.x,
                        static_cast<float>(texture.size.x) / static_cast<float>(newWidth),
                        static_cast<float>(texture.size.y) / static_cast<float>(newHeight),
                        newWidth};

  // With no more bands than rows, each slice has at least one. A processor count reported as 0
  // takes the single-thread path.
  cores = std::min(cores, newHeight);
  if (cores < 2) {
    PointBand(scaling, {0, newHeight});
  } else {
    std::mutex mutex;
    int finishCount = 0;
    const auto band = [&](ThreadData rows) {
      PointBand(scaling, rows);
      const std::lock_guard lock(mutex);
      ++finishCount;
    };
    const int slice = newHeight / cores;
    std::vector<std::jthread> workers;
    for (int i = 0; i < cores - 1; ++i)
      workers.emplace_back(band, ThreadData{slice * i, slice * (i + 1)});
    // The calling thread takes the last band and the remainder: 567 rows on 4 cores give slices of
    // 141, and this band runs from 423 to 567.
    band({slice * (cores - 1), newHeight});
    for (;;) {
      {
        const std::lock_guard lock(mutex);
        if (finishCount >= cores) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  texture.size = {newWidth, newHeight};
  texture.rgba.resize(newColors.size() * 4);
  std::memcpy(texture.rgba.data(), newColors.data(), texture.rgba.size());
}

}  // namespace Qel
