/*
 * Looks up every sound event by the library's own list and loads every score by its key, so a
 * broken definition fails here.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using SoundContent = GameTest;

TEST_F(SoundContent, EveryEventAndScoreReads) {
  SoundLibrary& library = AudioSystem::Get().Library();
  for (const std::string& name : library.Names()) EXPECT_NO_THROW(library.Find(name));
  for (const std::string& key : Content::Keys("music")) EXPECT_NO_THROW(LoadAsset<Score>(key));
}

}  // namespace
}  // namespace Qel
