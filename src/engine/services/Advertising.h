// The advertising service: two kinds of unit, each loaded, then shown, then loaded again.
#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Service.h"

namespace Qel {

enum class AdUnit { Rewarded, Interstitial };

/// Raised in this order for one showing: loaded (or loadFailed), displayed (or displayFailed),
/// rewardReceived (rewarded units only, when watched to the end), hidden.
struct AdUnitEvents {
  Event<> loaded;
  Event<std::string> loadFailed;
  Event<> displayed;
  Event<std::string> displayFailed;
  Event<> clicked;
  Event<> rewardReceived;
  Event<double> revenuePaid;
  Event<> hidden;
};

class Advertising : public Service<Advertising> {
 public:
  virtual ~Advertising() = default;

  virtual bool IsInitialised() const = 0;
  /// Raises `initialised` on a later frame.
  virtual void Initialise() = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetHasUserConsent(bool hasConsent) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;

  virtual void Load(AdUnit unit, const std::string& unitId) = 0;
  virtual bool IsLoaded(AdUnit unit) const = 0;
  /// A unit that is not loaded raises displayFailed.
  virtual void Show(AdUnit unit) = 0;

  AdUnitEvents& Events(AdUnit unit) { return unit == AdUnit::Rewarded ? _rewarded : _interstitial; }

  Event<> initialised;

 private:
  AdUnitEvents _rewarded;
  AdUnitEvents _interstitial;
};

}  // namespace Qel
