// Builds the games, advertising and consent services, and hands their answers to the game on the
// main thread, once a frame, whatever the time scale.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Service.h"

namespace Qel {

class LocalAdvertising;
class LocalConsent;
class LocalGamesService;
class Object;
class TypeRegistry;

class PlatformServices : public Service<PlatformServices> {
 public:
  PlatformServices();
  ~PlatformServices();

  /// Runs what is due, in the order it was asked for.
  void Dispatch();
  /// Calls `call` on a frame at least `realDelay` seconds away, unless `owner` (when given) is
  /// gone.
  static void Later(const Referable* owner, float realDelay, std::function<void()> call);
  /// Where service screens go: a root that outlives scene loads.
  static Object& ScreenHolder();

  static LocalGamesService& LocalGames() { return *Get()._games; }
  static LocalAdvertising& LocalAds() { return *Get()._ads; }
  static LocalConsent& LocalConsentService() { return *Get()._consent; }

 private:
  struct Pending {
    Ref<const Referable> owner;
    bool hasOwner;
    double due;
    std::function<void()> call;
  };

  std::vector<Pending> _pending;
  Ref<Object> _holder;
  std::unique_ptr<LocalGamesService> _games;
  std::unique_ptr<LocalAdvertising> _ads;
  std::unique_ptr<LocalConsent> _consent;
};

void RegisterPlatformServiceTypes(TypeRegistry& types);

}  // namespace Qel
