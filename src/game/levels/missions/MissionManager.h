// The daily missions: a short challenge inside one of the levels, the same for everyone on a date.
#pragma once

#include <string>
#include <string_view>

namespace Qel {

struct MissionData {
  std::string GetDisplayName() const;

  std::string_view type;  // a text key
  int targetLevel = 0;    // from 1
  bool requireTimer = false;
};

class MissionManager {
 public:
  static constexpr int NO_MISSION = -1;
  static constexpr int MISSION_COUNT = 11;

  static int GetTodayMissionID(int dayOffset = 0);
  /// Ids beyond the table wrap round.
  static const MissionData& GetMissionData(int id);
  /// Whether content/Data/Missions.yaml lists it as playable.
  static bool IsMissionBuilt(int id);
  /// For a mission that is not built, the player is told so and stays where they are.
  static void StartMission(int missionId);

  static bool IsMissionRunning() { return currentMission != NO_MISSION; }
  /// A mission runs, and this is its level.
  static bool IsMissionValid();
  static bool MissionRequiresTimer();
  /// Empty outside a mission.
  static std::string_view GetMissionType();

  static bool HasFinishedTodayMission();
  /// The reward for an advertisement.
  static void GiveMissionLife();

  /// It lasts through restarts, until the hub clears it.
  static inline int currentMission = NO_MISSION;
};

}  // namespace Qel
