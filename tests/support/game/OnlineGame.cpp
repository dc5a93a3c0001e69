/*
 * Runs one script in several games that share a room. PlayOnline starts each player in a meeting
 * scene, gathers them, has the host load the wanted scene, and calls the script once everyone is
 * through. The helpers find players by index and wait on conditions in that player's own game.
 */
#include "support/game/OnlineGame.h"

#include "engine/content/Scenes.h"
#include "engine/content/Yaml.h"
#include "engine/net/NetClient.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkPlayerController.h"

namespace Qel {
namespace {

constexpr const char* MEETING_PLACE = "test_level";
// Looked up by player index, so a party of more than four needs more names here.
constexpr const char* NAMES[] = {"Bramble", "Clover", "Fennel", "Sorrel"};
/// Long enough for a snapshot of every bear, and a tick of the clock, to have gone round.
constexpr float SYNC_TIME = 1.5f;

}  // namespace

PlayerBearController* OnlineGame::FindBearOf(int index) {
  for (const NetworkPlayerController* bear : FindAll<NetworkPlayerController>()) {
    // Actor numbers start at 1 and indices at 0, so index 2 is the bear whose view actor 3
    // created.
    if (bear->View().CreatorActorNumber() == index + 1) return bear->playerController;
  }
  return nullptr;
}

void OnlineGame::Load(const std::string& yaml) {
  Scenes::Add("inline", ParseYaml(yaml, "inline"));
  Settle();
}

void OnlineGame::WaitForLoadOf(const std::string& scene) {
  // This reference empties when the old manager is destroyed, which tells a fresh scene from the
  // old one even if both have the same name, as when "test_level" follows itself. Take it while
  // the old manager still exists, or the wait may end early.
  const Ref<GameManager> previous = QelBehaviour::game;
  WaitUntil("the load of " + scene,
            [&] { return !previous && Scenes::Find(scene) && !LevelLoader::isLoading; });
}

void OnlineGame::WaitForTheReturnOf(int actorNumber, const std::function<void()>& meanwhile) {
  WaitUntil(
      "the comeback",
      [&] {
        if (meanwhile) meanwhile();
        return Net::CurrentRoom()->FindMember(actorNumber) != nullptr;
      },
      20);
}

void OnlineGame::Vanish() {
  Wait(0.3f);
  SetSilent(true);
  Drop();
}

void OnlineGame::Forge(const QelNetBehaviour& target, const std::string& call,
                       NetValues arguments) {
  NetClient::Get().Submit(
      Wire::Call{.viewId = target.View().Id(), .name = call, .arguments = std::move(arguments)});
}

void PlayOnline(int players, const std::string& scene,
                const std::function<void(OnlineGame&)>& script, PartyOptions options) {
  Party(options).Play<Driver>(players, [&](Driver& driver, PartyPlayer& player) {
    OnlineGame me(player, driver);
    driver.StartIn(MEETING_PLACE);
    Net::SetNickname(NAMES[me.Index()]);
    me.Gather("party", QELMultiplayerManager::PartyRoomOptions());

    // Loaded as a party, so that its objects start in the room and each bear finds its own spot.
    me.Meet();
    if (me.IsHost()) LevelLoader::LoadLevel(scene, 0, /*useTransition=*/false, /*saveCoins=*/false);
    me.WaitForLoadOf(scene);
    // Games finish loading at different moments, so the sync time counts from when the last one is
    // ready.
    me.Meet();
    me.Wait(SYNC_TIME);
    script(me);
  });
}

}  // namespace Qel
