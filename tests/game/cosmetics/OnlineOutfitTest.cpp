/*
 * Checks in a game of two that an outfit set by its owner reaches the other player, and that an
 * emote is shown only when the bear's owner sends one that exists.
 */
#include "engine/net/NetView.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/emotes/EmoteBubble.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

TEST(OnlineOutfits, OthersSeeAnOutfitAndOnlyItsOwnersEmotes) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    PlayerBearController& guest = me.BearOf(1);
    const Outfit outfit{CosmeticWithLevelV2(CosmeticManagerV2::TryGetCosmeticByName("Cape"), 2),
                        CosmeticWithLevelV2(CosmeticManagerV2::TryGetCosmeticByName("PetBird"))};
    if (me.Index() == 1) guest.cosmeticsController->SetOutfit(outfit);
    me.Settle();
    // Only the guest set it, so in the host's game this compares what came over the network.
    EXPECT_EQ(guest.cosmeticsController->GetAllEquippedItems(), outfit);

    // The host speaks for the guest's bear, and the guest names an emote that does not exist.
    const uint8_t emote = me.IsHost() ? static_cast<int>(EmoteName::TV) : EMOTE_COUNT + 1;
    guest.networkPlayerController->View().Rpc(
        RpcTarget::Others, &NetworkPlayerController::RpcPlayEmote, emote, uint8_t{0});
    me.Settle();
    // Must be empty here, or a bubble from a refused message would satisfy the last check.
    EXPECT_FALSE(FindFirst<EmoteBubble>());

    // The same emote the host tried to send, so the sender makes the difference.
    if (me.Index() == 1) guest.PlayEmote(EmoteName::TV);
    me.Settle();
    EXPECT_TRUE(FindFirst<EmoteBubble>());
  });
}

}  // namespace
}  // namespace Qel
