#include <gtest/gtest.h>

#include "drive/Driver.h"
#include "engine/net/Net.h"
#include "engine/platform/Storage.h"
#include "support/Party.h"

namespace Qel {
namespace {

TEST(Party, FourGamesShareARoomButNotADataFolder) {
  Party().Play<Driver>(4, [](Driver& driver, PartyPlayer& me) {
    me.Gather();
    Net::LocalMember().SetProperties({{"Folder", Storage::PathOf("")}});
    driver.Wait(1);
    ASSERT_EQ(Net::CurrentRoom()->MemberCount(), 4);
    for (const RoomMember* member : Net::CurrentRoom()->Members()) {
      EXPECT_EQ(member->GetProperties().Get<std::string>("Folder").value() == Storage::PathOf(""),
                member->IsLocal());
    }
  });
}

}  // namespace
}  // namespace Qel
