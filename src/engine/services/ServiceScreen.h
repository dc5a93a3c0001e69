// A plain screen that a platform service draws for itself, in front of the game: a title, a
// message, rows, and the choices below. templates/services/screen.yaml is its look.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/world/Component.h"

namespace Qel {

class Text;

struct ScreenChoice {
  std::string caption;
  std::function<void()> act;
  /// The screen opens on this choice; without one, on the first.
  bool isFocused = false;
};

struct ScreenRow {
  std::string text;
  std::vector<ScreenChoice> choices;
};

class ServiceScreen : public Component {
 public:
  static void Describe(Type<ServiceScreen>& type);

  /// A choice closes the screen and then acts. The cancel input takes the last of `choices`.
  static ServiceScreen& Open(const std::string& title, const std::string& message,
                             std::vector<ScreenRow> rows, std::vector<ScreenChoice> choices);
  /// The screen in front, or null.
  static ServiceScreen* Front();
  /// Each screen that is open, from the back.
  static std::vector<ServiceScreen*> All();

  const std::string& Title() const;
  const std::string& Message() const;
  void SetMessage(std::string words);
  /// As the player does, by caption: among the rows first, then the choices. False when absent.
  bool Choose(std::string_view caption, int row = -1);
  /// Closes without acting.
  void Close();
  /// Runs every frame while open, at any time scale, with the real seconds since it opened.
  void SetTicker(std::function<void(float elapsed)> ticker) { _ticker = std::move(ticker); }

  void OnFrame() override;

 private:
  void Fill(const std::string& titleText, const std::string& messageText,
            std::vector<ScreenRow> rowList, std::vector<ScreenChoice> choiceList);
  Object& AddChoice(Object& parent, const Object& original, ScreenChoice choice);
  void Act(const std::function<void()>& act);

  Ref<Text> title;
  Ref<Text> message;
  Ref<Object> rows;
  Ref<Object> choices;
  Ref<Object> choiceTemplate;
  Ref<Object> rowChoiceTemplate;
  Ref<Object> rowTemplate;

  std::vector<ScreenRow> _rows;
  std::vector<ScreenChoice> _choices;
  std::function<void(float)> _ticker;
  Ref<Object> _previousSelection;  // given back on closing
  float _elapsed = 0;
  bool _isClosed = false;
};

}  // namespace Qel
