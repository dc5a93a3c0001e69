// Movement is stepped at a fixed rate, so a slow machine and a fast one that are given the same
// presses at the same moments send the bear along the same path.

#include <regex>

#include <fmt/core.h>

#include "engine/base/Strings.h"
#include "engine/platform/Files.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr double PATIENCE = 120;  // seconds for a drive to end
// Units. The two runs begin at different points between physics steps, so each change of input may
// be seen up to one step (0.18 at a run) apart: gaps of 0.11 to 0.28 were measured, and 1.1 before
// the camera was eased in steps.
constexpr float TOLERANCE = 0.5f;

// Every wait is a whole number of frames at 15 a second as at 60, so that the presses land at the
// same moments. Runs, a held jump, a turn, a punch and a stop, with the bear's place after each.
constexpr const char* SCRIPT = R"(scene test_level
print
stick 0 1
wait 1
print
hold Jump
wait 0.2
release Jump
wait 0.8
print
stick 1 0.4
wait 1
print
hold Attack
wait 0.2
release Attack
wait 0.6
print
stick -0.6 -1
wait 0.8
hold Jump
wait 0.4
release Jump
wait 0.6
print
stick 0 0
wait 1
print
)";

std::vector<Vec3> PathAt(int framesPerSecond, const std::string& folder) {
  const std::string script = folder + "/path.drive",
                    log = folder + fmt::format("/{}.log", framesPerSecond);
  if (!Files::Replace(script, SCRIPT)) throw std::runtime_error("could not write " + script);
  ChildProcess drive(
      {ProgramPath("quelmoor-drive"), "--fps", std::to_string(framesPerSecond), script}, log);
  EXPECT_EQ(drive.Wait(PATIENCE), 0) << Files::ReadAll(log).value_or("");
  std::vector<Vec3> path;
  const std::string output = Files::ReadAll(log).value_or("");
  const std::regex position(R"re("position":\[([-\d.]+),([-\d.]+),([-\d.]+)\])re");
  for (auto at = std::sregex_iterator(output.begin(), output.end(), position);
       at != std::sregex_iterator(); ++at) {
    path.emplace_back(std::stof((*at)[1]), std::stof((*at)[2]), std::stof((*at)[3]));
  }
  return path;
}

TEST(FrameRate, LongTheSamePressesGiveTheSamePathAtFifteenAndSixtyFrames) {
  const Files::TemporaryFolder folder;
  const std::vector<Vec3> slow = PathAt(15, folder.Path()), fast = PathAt(60, folder.Path());
  ASSERT_EQ(slow.size(), 7u);
  ASSERT_EQ(fast.size(), slow.size());
  float widest = 0;
  for (size_t i = 0; i < slow.size(); ++i) widest = std::max(widest, Distance(slow[i], fast[i]));
  std::cout << fmt::format("The widest gap between the two paths was {:.3f}\n", widest);
  EXPECT_LT(widest, TOLERANCE);
  EXPECT_GT(Distance(slow.front(), slow.back()), 10) << "the bear went somewhere";
}

}  // namespace
}  // namespace Qel
