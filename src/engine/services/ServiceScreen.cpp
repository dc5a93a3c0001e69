/*
 * Builds service screens from a template and runs them until a choice is taken. Open fills a copy
 * of the template under the shared holder; a button press, Choose and the cancel input all end in
 * Act, which closes the screen and then runs the choice. _isClosed marks the end at once, and All,
 * Choose, Act and OnFrame check it so that a closed screen no longer counts or responds. The focus
 * is borrowed: Fill remembers what was selected and Close hands it back.
 */
#include "engine/services/ServiceScreen.h"

#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"

namespace Qel {

void ServiceScreen::Describe(Type<ServiceScreen>& type) {
  type.Field("title", &ServiceScreen::title)
      .Field("message", &ServiceScreen::message)
      .Field("rows", &ServiceScreen::rows)
      .Field("choices", &ServiceScreen::choices)
      .Field("choiceTemplate", &ServiceScreen::choiceTemplate)
      .Field("rowChoiceTemplate", &ServiceScreen::rowChoiceTemplate)
      .Field("rowTemplate", &ServiceScreen::rowTemplate);
}

ServiceScreen& ServiceScreen::Open(const std::string& title, const std::string& message,
                                   std::vector<ScreenRow> rows, std::vector<ScreenChoice> choices) {
  ServiceScreen& screen =
      Instantiate(Content::Template("services/screen"), &PlatformServices::ScreenHolder())
          .Require<ServiceScreen>();
  screen.Fill(title, message, std::move(rows), std::move(choices));
  return screen;
}

std::vector<ServiceScreen*> ServiceScreen::All() {
  std::vector<ServiceScreen*> open;
  for (Object* child : PlatformServices::ScreenHolder().Children()) {
    ServiceScreen* screen = child->Get<ServiceScreen>();
    if (screen && !screen->_isClosed) open.push_back(screen);
  }
  return open;
}

ServiceScreen* ServiceScreen::Front() {
  const std::vector<ServiceScreen*> open = All();
  return open.empty() ? nullptr : open.back();
}

void ServiceScreen::Fill(const std::string& titleText, const std::string& messageText,
                         std::vector<ScreenRow> rowList, std::vector<ScreenChoice> choiceList) {
  // Taken before anything on this screen is selected, because Close returns the focus to it.
  _previousSelection = EventSystem::Selected();
  title->SetText(titleText);
  message->SetText(messageText);
  _rows = std::move(rowList);
  _choices = std::move(choiceList);
  rows->SetActive(!_rows.empty());
  // A list is entered at its first line, unless a choice asks for the focus.
  Object* first = nullptr;
  Object* focused = nullptr;
  for (const ScreenRow& row : _rows) {
    Object& line = Instantiate(*rowTemplate, rows.Get());
    line.SetActive(true);
    line.Child("Text").Require<Text>().SetText(row.text);
    for (const ScreenChoice& choice : row.choices) {
      Object& made = AddChoice(line.Child("Choices"), *rowChoiceTemplate, choice);
      if (!first) first = &made;
    }
  }
  for (const ScreenChoice& choice : _choices) {
    Object& made = AddChoice(*choices, *choiceTemplate, choice);
    if (!first) first = &made;
    // isFocused counts only for the choices below the rows, and the first one to set it wins.
    if (choice.isFocused && !focused) focused = &made;
  }
  if (focused || first) EventSystem::Select(focused ? focused : first);
}

Object& ServiceScreen::AddChoice(Object& parent, const Object& original, ScreenChoice choice) {
  Object& made = Instantiate(original, &parent);
  made.SetName(choice.caption);
  made.SetActive(true);
  made.Child("Label").Require<Text>().SetText(choice.caption);
  made.Require<Button>().onClick.Subscribe(this, [this, act = choice.act] { Act(act); });
  return made;
}

const std::string& ServiceScreen::Title() const { return title->GetText(); }
const std::string& ServiceScreen::Message() const { return message->GetText(); }
void ServiceScreen::SetMessage(std::string words) { message->SetText(std::move(words)); }

// With a row index only that row's choices are searched, and an index past the last row fails; a
// negative index searches only the choices below the rows. The first exact caption match is taken
// through Act, just as its button would be.
bool ServiceScreen::Choose(std::string_view caption, int row) {
  if (_isClosed) return false;
  const bool inRow = row >= 0 && row < static_cast<int>(_rows.size());
  if (row >= 0 && !inRow) return false;
  const std::vector<ScreenChoice>& among = inRow ? _rows[row].choices : _choices;
  const auto found = std::find_if(among.begin(), among.end(), [&](const ScreenChoice& choice) {
    return choice.caption == caption;
  });
  if (found == among.end()) return false;
  Act(found->act);
  return true;
}

void ServiceScreen::Act(const std::function<void()>& act) {
  if (_isClosed) return;
  // Closing first gives the focus back, so if act opens another screen, that one remembers the
  // selection from before this screen and not a button that is going away.
  Close();
  if (act) act();
}

void ServiceScreen::Close() {
  if (_isClosed) return;
  _isClosed = true;
  _ticker = nullptr;
  Destroy(GetObject());
  // The focus is returned only while it is still inside this screen; whatever was selected
  // elsewhere in the meantime, such as a choice on a screen opened later, keeps it.
  if (EventSystem::Selected() && EventSystem::Selected()->IsWithin(GetObject()))
    EventSystem::Select(_previousSelection.Get());
}

void ServiceScreen::OnFrame() {
  if (_isClosed) return;
  _elapsed += Time::RealDelta();
  if (_ticker) {
    // Close empties _ticker, so calling the member directly would destroy the function in the
    // middle of its own call.
    const auto ticker = _ticker;  // it may close the screen
    ticker(_elapsed);
  }
  // Checked again because the ticker may have closed the screen. Only the screen in front answers
  // the cancel input, and one without choices cannot be cancelled.
  if (_isClosed || _choices.empty() || Front() != this) return;
  if (Input::WasPressed("UICancel")) Act(_choices.back().act);
}

}  // namespace Qel
