// Names what a button that is only an icon does, in a small label under it while it is selected
// or the pointer rests on it.
#pragma once

#include <string>

#include "game/core/QelBehaviour.h"

namespace Qel {

class ToolCaption : public QelBehaviour {
 public:
  static void Describe(Type<ToolCaption>& type);
  void OnLateFrame() override;

 private:
  Ref<Object> caption;  // holds a text, and is shown while it is wanted
  std::string key;      // of the words; none leaves the button without a caption
};

}  // namespace Qel
