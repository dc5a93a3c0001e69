// Whether what is found in the running scene goes into the save. The playground, a level without a
// number, borrows the ids of real bears, stickers and coins so that they can be tried there: its
// finds count for as long as it is loaded, and are never saved.
#pragma once

namespace Qel {

class LevelRecord {
 public:
  /// For a level with a number, and for the hive.
  static bool IsKept();
};

}  // namespace Qel
