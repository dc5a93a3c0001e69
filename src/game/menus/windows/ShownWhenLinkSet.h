// Takes away a button that opens a web address while the settings give it none, rather than
// leaving one that does nothing when pressed.
#pragma once

#include <string>

#include "game/core/QelBehaviour.h"

namespace Qel {

class ShownWhenLinkSet : public QelBehaviour {
 public:
  static void Describe(Type<ShownWhenLinkSet>& type);
  void OnCreate() override;

  /// Whether the setting at that dotted path, such as "links.store", holds an address.
  static bool IsSet(const std::string& setting);

 private:
  std::string setting;
};

}  // namespace Qel
