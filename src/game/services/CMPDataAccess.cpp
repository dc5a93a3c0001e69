/*
 * Both reads go straight to the preferences on every call; no answer is cached here.
 */
#include "game/services/CMPDataAccess.h"

#include "engine/platform/Storage.h"

namespace Qel {

int CMPDataAccess::GetGDPRApplicability() { return Preferences::GetInt("IABTCF_gdprApplies", -1); }

std::string CMPDataAccess::GetVendorConsents() {
  return Preferences::GetText("IABTCF_VendorConsents", "");
}

}  // namespace Qel
