/*
 * Turns script text into calls on a Driver and on the game's save and levels. RunScript strips
 * comments and hands what is left of each line to RunLine, which finds the first matching entry of
 * COMMANDS, checks the number of words after it and runs it with a Line. The game starts with the
 * scene command or, without one, just before the first other command. A command fails by throwing;
 * RunScript adds the place in the script and throws again, which ends the run. ScriptHelp reads
 * the same table, so it needs no separate upkeep.
 */
#include "drive/Script.h"

#include <istream>
#include <ostream>

#include "drive/BossFighter.h"
#include "drive/CaterpillarFighter.h"
#include "drive/Pilot.h"
#include "drive/QueenClimber.h"
#include "drive/ZavoriRider.h"
#include "engine/base/Enum.h"
#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/content/Scenes.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Graphic.h"
#include "engine/world/Object.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveGame.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/emotes/EmoteName.h"
#include "game/levels/hub/HubManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"

namespace Qel {
namespace {

/// One line of a script, as its command sees it.
struct Line {
  Driver& driver;
  std::ostream& output;
  // The words after the command's name, none of them empty. RunLine has checked that there are at
  // least as many as the command has parameters, which is why the accessors below index without a
  // check.
  std::vector<std::string> arguments;

  // Parses when the command asks for it, so a bad number is found only after the game has started.
  float Number(int index) const {
    if (const auto number = ParseFloat(arguments[index])) return *number;
    throw std::invalid_argument(fmt::format("expected a number, found \"{}\"", arguments[index]));
  }
  // Three words in a row: view takes its viewpoint from Point(0), words 0 to 2, and its target
  // from Point(3), words 3 to 5.
  Vec3 Point(int first) const { return {Number(first), Number(first + 1), Number(first + 2)}; }
  /// The rest of the arguments as one name, which may hold spaces.
  std::string Name(int first = 0) const {
    // Words has dropped the empty pieces, so several spaces inside a name come out as one.
    return Join(std::vector(arguments.begin() + first, arguments.end()), " ");
  }
};

// Only the enum's side is lowered, so the script must use lower case: high is found, High throws.
Quality QualityNamed(const std::string& name) {
  for (const EnumEntry& quality : EnumEntries<Quality>()) {
    if (ToLower(quality.name) == name) return static_cast<Quality>(quality.value);
  }
  throw std::invalid_argument("expected low, medium or high");
}

// Looks the object up afresh on each call, so a caller that polls follows it as it moves.
Vec3 PlaceOf(const std::string& name) {
  if (const Object* object = FindObject(name)) return object->Position();
  throw std::invalid_argument(fmt::format("no object \"{}\"", name));
}

void WaitForArrival(const Line& line) {
  const std::string name = line.Name(3);
  // An object that cannot be found throws out of the wait; it does not count as not yet there.
  // Anything under half a unit away counts as arrived.
  line.driver.WaitUntil(name, [&] { return Distance(PlaceOf(name), line.Point(0)) < 0.5f; });
}

void Expect(const Line& line) {
  const std::string status = line.driver.Status();
  // A plain substring search through the whole status text, so quotes and punctuation must be
  // written just as print shows them.
  if (status.find(line.Name()) == std::string::npos) throw std::runtime_error("found " + status);
}

/// Shown: active, and not dimmed, as a slot's stars are until they are earned.
void ExpectShown(const Line& line) {
  const Object* object = FindObject(line.Name());
  if (!object || !object->IsActive())
    throw std::runtime_error(fmt::format("\"{}\" is not shown", line.Name()));
  // An object without a Graphic has no colour to judge, so being active is enough for it.
  const auto* graphic = object->Get<Graphic>();
  if (graphic && graphic->color.a < 0.5f)
    throw std::runtime_error(fmt::format("\"{}\" is dimmed", line.Name()));
}

void PlayEmote(const Line& line) {
  for (const EnumEntry& emote : EnumEntries<EmoteName>()) {
    // The match is exact, capitals included. Leaving the loop means that no emote has this name.
    if (emote.name == line.Name())
      return Driver::Bear().PlayEmote(static_cast<EmoteName>(emote.value));
  }
  throw std::invalid_argument(fmt::format("no emote \"{}\"", line.Name()));
}

/// Items are names, with ":LEVEL" after those that have levels.
void Wear(const Line& line) {
  Outfit outfit;
  // The whole outfit is built before it is put on, so an unknown item throws with the bear and the
  // save unchanged.
  for (const std::string& word : line.arguments) {
    const std::vector<std::string> parts = Split(word, ':');
    const CosmeticDataV2* item = CosmeticManagerV2::TryGetCosmeticByName(parts.front());
    if (!item) throw std::invalid_argument(fmt::format("no item \"{}\"", parts.front()));
    // Cape:2 splits into Cape and 2, so level 2. Fez has one part and gets level 1, as does a
    // level that is not a number.
    outfit.emplace_back(item, parts.size() > 1 ? ParseInt(parts[1]).value_or(1) : 1);
  }
  Driver::Bear().cosmeticsController->SetOutfit(outfit);
  QelBehaviour::gameSaveData().SavePlayerOutfit(outfit);
}

/// As the credits leave it after the last boss: the hub opens on its ending scene.
void ComeHomeAtTheEnd(const Line& line) {
  line.driver.WaitUntil("the loader", [] { return LevelLoader::isLevelReadyToStart; });
  // This and the flag below are set before the load, so that the new hub finds them when it
  // starts.
  QelBehaviour::gameSaveData().SetFinalBossBeaten();
  HubManager::shouldLoadEndingScene = true;
  // Tells the new hub from the old. When the script is already in the hub, an instance exists
  // before the load takes effect, and testing for one alone could end the wait too soon. With no
  // hub loaded, this is empty from the start and only the new instance counts.
  const Ref<HubManager> old = HubManager::instance;
  LevelLoader::LoadLevel("hub", 0, /*useTransition=*/false, /*saveCoins=*/false);
  line.driver.WaitUntil("the hub", [&] { return !old && HubManager::instance; });
  line.driver.WaitUntil("the bear", [] { return QelBehaviour::localPlayer != nullptr; });
}

/// Loads the scene again from its first spawner, so that what reads the save at the start reads it
/// anew.
void ReloadTheScene(const Line& line) {
  // Callers change the save before they come here; a change made after the load could be too late
  // for what reads it at the start.
  line.driver.WaitUntil("the loader", [] { return LevelLoader::isLevelReadyToStart; });
  const std::string scene = Scenes::Active().Name();
  // The wait below needs this one gone first, since the player and the loader's flag may still be
  // those of the old scene just after LoadLevel.
  const Ref<GameManager> old = QelBehaviour::game;
  LevelLoader::LoadLevel(scene, 0, /*useTransition=*/false, /*saveCoins=*/false);
  line.driver.WaitUntil("the scene again", [&] {
    return !old && QelBehaviour::game && QelBehaviour::localPlayer &&
           LevelLoader::isLevelReadyToStart;
  });
  line.driver.Wait(1);
}

void Rescue(const Line& line) {
  // With 3 this marks bears 0, 1 and 2. Later bears are left as they are, so a smaller count takes
  // none back, and 0 or less changes nothing.
  for (int bear = 0; bear < static_cast<int>(line.Number(0)); ++bear)
    QelBehaviour::gameSaveData().SetBearSaved(bear, true);
}

void CollectStickers(const Line& line) {
  // Counts from 0 as Rescue does, and likewise only adds: 2 sets stickers 0 and 1.
  for (int sticker = 0; sticker < static_cast<int>(line.Number(0)); ++sticker)
    QelBehaviour::gameSaveData().SetStickerCollected(sticker);
}

// A new command takes only a new row: the lookup, the argument check and the help text all read
// these fields.
struct Command {
  // May hold spaces. RunLine takes the first row that fits, so a longer name must stand above a
  // shorter one that begins it. With view above view off, the line "view off" would be read as
  // view with one argument and refused.
  std::string_view name;
  // RunLine counts these words, so the choices for a single argument are joined without spaces, as
  // in low|medium|high.
  std::string_view parameters;  // one word each; a last NAME takes the rest of the line
  std::string_view help;
  // A plain function pointer, so the table's lambdas can capture nothing and work through Line or
  // through statics.
  void (*run)(const Line& line);
};

// clang-format off
constexpr Command COMMANDS[] = {
    {"scene", "NAME", "as the first line: start there",
     [](const Line& line) { line.driver.StartIn(line.Name()); }},
    {"wait", "SECONDS", "let time pass",
     [](const Line& line) { line.driver.Wait(line.Number(0)); }},
    {"until scene", "NAME", "wait for that scene",
     [](const Line& line) { line.driver.WaitForScene(line.Name()); }},
    {"until at", "X Y Z NAME", "wait for that object to come there", WaitForArrival},
    {"stick", "X Y", "hold the move stick there, each -1..1",
     [](const Line& line) { line.driver.Stick({line.Number(0), line.Number(1)}); }},
    {"press", "ACTION", "tap an action of content/input.yaml, such as Jump or -UIVertical",
     [](const Line& line) { line.driver.Press(line.Name()); }},
    {"hold", "ACTION", "hold it down",
     [](const Line& line) { line.driver.Hold(line.Name()); }},
    {"release", "ACTION", "let it go",
     [](const Line& line) { line.driver.Release(line.Name()); }},
    {"click", "NAME", "tap the visible interface object of that name",
     [](const Line& line) { line.driver.Click(line.Name()); }},
    {"touch", "NAME", "put a finger on it and leave it there, as on a car's Gas",
     [](const Line& line) { line.driver.Touch(line.Name()); }},
    {"slide", "X Y NAME", "move the finger on it that far, where the screen is 1280 across",
     [](const Line& line) { line.driver.Slide(line.Name(2), {line.Number(0), line.Number(1)}); }},
    {"lift", "NAME", "take the finger off it",
     [](const Line& line) { line.driver.Lift(line.Name()); }},
    {"view off", "", "go back to the game's own camera",
     [](const Line& line) { line.driver.Pictures().ClearViewpoint(); }},
    {"view", "X Y Z X Y Z", "take the next pictures from a point, looking at a point",
     [](const Line& line) { line.driver.Pictures().SetViewpoint(line.Point(0), line.Point(3)); }},
    {"quality", "low|medium|high", "of the next pictures; high to begin with",
     [](const Line& line) { Graphics::SetQuality(QualityNamed(line.Name())); }},
    {"shot", "FILE.png", "a picture of this frame",
     [](const Line& line) { line.driver.Pictures().Save(line.Name()); }},
    {"walk", "X Z", "steer there with the stick",
     [](const Line& line) { line.driver.Walk(line.Number(0), line.Number(1)); }},
    {"jump onto", "NAME", "run up and jump onto that object, which may be moving",
     [](const Line& line) { Pilot(line.driver).JumpTo([&] { return PlaceOf(line.Name()); }); }},
    {"jump", "X Y Z", "run up and jump there, twice if need be",
     [](const Line& line) { Pilot(line.driver).JumpTo([&] { return line.Point(0); }); }},
    {"swim", "X Y Z", "swim there, diving if need be",
     [](const Line& line) { Pilot(line.driver).SwimTo(line.Point(0)); }},
    {"fight boss", "", "beat the boss that is awake with the bear's controls, and take its key",
     [](const Line& line) {
       BossFighter fighter(line.driver);
       fighter.FightDownTo(0);
       fighter.TakeTheKey();
     }},
    {"fight caterpillar", "", "climb the honey tower and jump onto the caterpillar's back until it bursts",
     [](const Line& line) { CaterpillarFighter(line.driver).Fight(); }},
    {"climb the queen's shaft", "", "from its landing up the spiral of cells to its top",
     [](const Line& line) { QueenClimber(line.driver).Climb(); }},
    {"ride zavori", "", "mount the giant Zavori and ride her up the hive's sphere to the arena",
     [](const Line& line) { ZavoriRider(line.driver).Ride(); }},
    {"fight the purple bear", "", "on the giant Zavori: bat its purple balls back and knock it out of "
     "its arena twice", [](const Line& line) { ZavoriRider(line.driver).FightThePurpleBear(); }},
    {"listen", "", "tap through cutscenes and dialogue until the bear is free",
     [](const Line& line) { Pilot(line.driver).HearOut(); }},
    {"expect shown", "NAME", "fail unless the object of that name or path is there, shown and not "
     "dimmed, as a slot's star is until it is earned", ExpectShown},
    {"expect", "NAME", "fail unless what print would say holds this, such as \"bears\":3", Expect},
    {"emote", "NAME", "the bear plays that emote, such as Wave", PlayEmote},
    {"wear", "NAME", "dress the bear and its save in these items, such as Fez Cape:2", Wear},
    {"pose", "NAME", "for authoring: the bear plays that state of its animator, such as surf",
     [](const Line& line) { Driver::Bear().animController->PlayAnim(line.Name(), true); }},
    {"rescue", "COUNT", "for authoring: the save has freed that many bears, from the first", Rescue},
    {"stickers", "COUNT", "for authoring: the save holds that many stickers, from the first",
     CollectStickers},
    {"ending", "", "for authoring: the last boss is beaten, and the hub opens on its ending scene",
     ComeHomeAtTheEnd},
    {"last boss beaten", "", "for authoring: the save has beaten the last boss; the scene loads again",
     [](const Line& line) {
       QelBehaviour::gameSaveData().SetFinalBossBeaten();
       ReloadTheScene(line);
     }},
    {"moles open", "", "for authoring: the last boss is beaten and the moles' doors open; the scene "
     "loads again",
     [](const Line& line) {
       QelBehaviour::gameSaveData().SetFinalBossBeaten();
       QelBehaviour::gameSaveData().SetMolesUnlocked(true);
       ReloadTheScene(line);
     }},
    {"coins", "COUNT", "for authoring: the save holds that many coins",
     [](const Line& line) {
       SaveGame& save = QelBehaviour::gameSaveData();
       // Takes off the whole balance before adding, so the count replaces it: with 50 saved, coins
       // 20 gives 50 - 50 + 20 = 20.
       save.SubTotalCoinCount(save.GetSavedCoinBalance());
       save.AddTotalCoinCount(static_cast<int>(line.Number(0)));
     }},
    {"place", "X Y Z", "for authoring: put the bear there",
     [](const Line& line) { line.driver.Place(line.Point(0)); }},
    {"print", "", "one line of JSON about the game",
     [](const Line& line) { line.output << line.driver.Status() << std::endl; }},
};
// clang-format on

std::vector<std::string> Words(std::string_view text) {
  // Split leaves an empty piece between two neighbouring spaces, which is erased below. Empty text
  // gives no words, so a command without parameters counts zero and refuses any argument.
  std::vector<std::string> words = Split(Trim(text), ' ');
  std::erase(words, "");
  return words;
}

void RunLine(Driver& driver, const std::string& text, std::ostream& output) {
  const auto command = std::ranges::find_if(COMMANDS, [&](const Command& candidate) {
    // The added space makes the match end at a whole word: "stickers 3 " does not start with
    // "stick ", while a bare "print" still matches "print ".
    return (text + " ").starts_with(fmt::format("{} ", candidate.name));
  });
  if (command == std::end(COMMANDS)) throw std::invalid_argument("unknown command; see --help");

  const Line line{driver, output, Words(text.substr(command->name.size()))};
  // For "jump 1 2" this is 2 - 3 = -1, which is refused. For "click Start Button" it is 2 - 1 = 1,
  // which passes because a last NAME may hold spaces.
  const int surplus = Count(line.arguments) - Count(Words(command->parameters));
  if (surplus < 0 || (surplus > 0 && !command->parameters.ends_with("NAME"))) {
    throw std::invalid_argument(fmt::format("expected: {} {}", command->name, command->parameters));
  }
  if (command->name == "scene" && driver.HasStarted()) {
    throw std::invalid_argument("\"scene\" can only be the first line");
  }
  // The word count has been checked by now, so a malformed first line fails without starting the
  // game.
  if (command->name != "scene" && !driver.HasStarted()) driver.Launch();
  command->run(line);
}

}  // namespace

void RunScript(Driver& driver, std::istream& script, const std::string& scriptName,
               std::ostream& output) {
  int number = 0;
  for (std::string text; std::getline(script, text);) {
    // Blank and comment lines count too, so the number in a message is the line's place in the
    // file.
    ++number;
    // Without a #, find gives npos and substr keeps the whole line. A # cuts wherever it stands,
    // so no argument can hold one.
    text = std::string(Trim(text.substr(0, text.find('#'))));
    if (text.empty()) continue;
    try {
      // Taken anew for each line, so an error logged while a command runs fails that line even if
      // the command returns normally.
      const int errorsBefore = Log::ErrorCount();
      RunLine(driver, text, output);
      if (Log::ErrorCount() > errorsBefore) throw std::runtime_error("an error was logged");
    } catch (const std::exception& failure) {
      // A message reads like: demo.txt:4: wait x: expected a number, found "x".
      throw std::runtime_error(
          fmt::format("{}:{}: {}: {}", scriptName, number, text, failure.what()));
    }
  }
}

std::string ScriptHelp() {
  std::string help = "Commands:\n";
  for (const Command& command : COMMANDS) {
    // Pads the usage to 28 characters so that the help texts line up; a longer one would not be
    // cut but would push its text to the right.
    help += fmt::format("  {:<28}{}\n", fmt::format("{} {}", command.name, command.parameters),
                        command.help);
  }
  return help;
}

}  // namespace Qel
