/*
 * Plays out the life of an advertisement with timers and a countdown card, and reports each
 * outcome through the unit's events. Load and Show check flags kept per unit before they act.
 * Events are raised from delayed calls, never inside the call that caused them.
 */
#include "engine/services/LocalAdvertising.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceScreen.h"

namespace Qel {

constexpr float INITIALISE_SECONDS = 0.5f;

void LocalAdvertising::Initialise() {
  if (_isInitialised || _isInitialising) return;
  _isInitialising = true;
  PlatformServices::Later(nullptr, INITIALISE_SECONDS, [this] {
    _isInitialised = true;
    _isInitialising = false;
    initialised.Raise();
  });
}

void LocalAdvertising::Load(AdUnit unit, const std::string& /*unitId*/) {
  const int index = Index(unit);
  // A repeated load raises nothing of its own; the load under way still raises its one event.
  if (_isLoaded[index] || _isLoading[index]) return;
  if (!_isInitialised) {
    PlatformServices::Later(nullptr, 0, [this, unit] {
      Events(unit).loadFailed.Raise("Advertising is not initialised");
    });
    return;
  }
  _isLoading[index] = true;
  PlatformServices::Later(nullptr, loadSeconds, [this, unit, index] {
    _isLoading[index] = false;
    // Counted off when a load ends, not when it begins: with failLoads at 1 and both units
    // loading, the first to finish fails.
    if (failLoads > 0) {
      --failLoads;
      return Events(unit).loadFailed.Raise("No advertisement is on offer");
    }
    _isLoaded[index] = true;
    Events(unit).loaded.Raise();
  });
}

void LocalAdvertising::Show(AdUnit unit) {
  const int index = Index(unit);
  if (!_isLoaded[index]) {
    PlatformServices::Later(nullptr, 0, [this, unit] {
      Events(unit).displayFailed.Raise("The advertisement is not loaded");
    });
    return;
  }
  // Spent once shown, so the next load can start while the card is still up.
  _isLoaded[index] = false;
  const bool isRewarded = unit == AdUnit::Rewarded;
  ServiceScreen& card = ServiceScreen::Open(
      "Advertisement", "", {},
      {{isRewarded ? "Skip (no reward)" : "Close", [this, unit] { Finish(unit, false); }}});
  const float seconds = cardSeconds;
  card.SetTicker([this, &card, unit, seconds, isRewarded](float elapsed) {
    if (elapsed >= seconds) {
      card.Close();
      Finish(unit, true);
      return;
    }
    // Rounded up, so 2.1 s left reads 3 and the count shows 1 until the end.
    const int left = static_cast<int>(std::ceil(seconds - elapsed));
    card.SetMessage(
        isRewarded
            ? fmt::format("An advertisement would play here.\n\nYour reward in {} s.", left)
            : fmt::format("An advertisement would play here.\n\nBack to the game in {} s.", left));
  });
  PlatformServices::Later(nullptr, 0, [this, unit] { Events(unit).displayed.Raise(); });
}

void LocalAdvertising::Finish(AdUnit unit, bool watched) {
  PlatformServices::Later(nullptr, 0, [this, unit, watched] {
    // The reward goes out before hidden; a skipped card raises hidden alone.
    if (watched && unit == AdUnit::Rewarded) Events(unit).rewardReceived.Raise();
    Events(unit).hidden.Raise();
  });
}

}  // namespace Qel
