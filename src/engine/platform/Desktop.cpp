/*
 * Passes the game's requests on to SDL, and answers some of them itself when there is no desktop
 * window.
 */
#include "engine/platform/Desktop.h"

#include <memory>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Window.h"

namespace Qel::Desktop {
namespace {

template <class T>
using SdlOwned = std::unique_ptr<T, decltype(&SDL_free)>;

std::string ownClipboard;

}  // namespace

std::string Clipboard() {
  if (!Window::IsOnDesktop()) return ownClipboard;
  // SDL's string must go back through SDL_free; the result is copied from it before the owner is
  // destroyed at the end of the statement.
  return SdlOwned<char>(SDL_GetClipboardText(), &SDL_free).get();
}

void SetClipboard(const std::string& text) {
  ownClipboard = text;
  if (Window::IsOnDesktop()) SDL_SetClipboardText(text.c_str());
}

void OpenLink(const std::string& url) {
  if (url.empty()) return;
  Log::Info("Opening {}", url);
  if (Window::IsOnDesktop() && SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Could not open {}: {}", url, SDL_GetError());
  }
}

std::string LanguageCode() {
  if (!Window::IsOnDesktop()) return "";
  const SdlOwned<SDL_Locale> locales(SDL_GetPreferredLocales(), &SDL_free);
  // The list is a single allocation with the preferred language first, and ends at an entry whose
  // language is null.
  return locales && locales->language ? locales->language : "";
}

std::string PlatformName() { return SDL_GetPlatform(); }
bool IsHandheld() { return PlatformName() == "Android" || PlatformName() == "iOS"; }

bool SaveToGallery(ByteView png, std::string_view album, std::string_view fileName) {
  // Replace also makes the album's folder if it is not there yet.
  return Files::Replace(Storage::PathOf(fmt::format("{}/{}", album, fileName)), AsText(png));
}

}  // namespace Qel::Desktop
