// Advertising on this computer: a unit loads after a moment, and showing it puts up a short card
// that stands in for an advertisement. Nothing is fetched or sent.
#pragma once

#include <optional>

#include "engine/services/Advertising.h"

namespace Qel {

class LocalAdvertising : public Advertising {
 public:
  bool IsInitialised() const override { return _isInitialised; }
  void Initialise() override;
  void SetUserId(const std::string& id) override { userId = id; }
  void SetHasUserConsent(bool hasConsent) override { hasUserConsent = hasConsent; }
  void SetDoNotSell(bool value) override { doNotSell = value; }

  void Load(AdUnit unit, const std::string& unitId) override;
  bool IsLoaded(AdUnit unit) const override { return _isLoaded[Index(unit)]; }
  void Show(AdUnit unit) override;

  /// Loads that are still to fail, as when nothing is on offer.
  int failLoads = 0;
  float loadSeconds = 1;
  /// How long the card stays up; the reward comes when it ends.
  float cardSeconds = 3;

  std::string userId;
  std::optional<bool> hasUserConsent;
  std::optional<bool> doNotSell;

 private:
  static int Index(AdUnit unit) { return unit == AdUnit::Rewarded ? 0 : 1; }
  void Finish(AdUnit unit, bool watched);

  bool _isInitialised = false;
  bool _isInitialising = false;
  bool _isLoaded[2] = {false, false};
  bool _isLoading[2] = {false, false};
};

}  // namespace Qel
