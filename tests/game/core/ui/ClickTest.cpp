/*
 * Plays a scene by script to check that a control under a dialog cannot be clicked until the
 * dialog has been answered.
 */
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using ClickTest = PlayTest;

TEST_F(ClickTest, AScriptTapsOnlyWhatAFingerCouldReach) {
  Play("scene widget_test\nclick Ask\nwait 0.5");
  EXPECT_THROW(driver.Click("Content/Controls"), std::runtime_error) << "the dialog covers it";
  Play("click Question/No\nclick Content/Controls");
  EXPECT_TRUE(FindObject("Mapper"));
  Play("click Done");
  EXPECT_FALSE(FindObject("Mapper"));
}

}  // namespace
}  // namespace Qel
