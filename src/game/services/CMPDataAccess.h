// Reads the answer that the consent service keeps among the preferences, under the keys of the
// advertising industry's consent framework.
#pragma once

#include <string>

namespace Qel {

class CMPDataAccess {
 public:
  /// 1 where consent is asked for, 0 where not, -1 when unknown.
  static int GetGDPRApplicability();
  /// A digit for each advertising partner: 1 for consent.
  static std::string GetVendorConsents();
};

}  // namespace Qel
