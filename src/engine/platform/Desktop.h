// What the game asks of the system around it. Without a window the clipboard is the program's own
// and links are only logged.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

namespace Qel::Desktop {

std::string Clipboard();
void SetClipboard(const std::string& text);
/// Opens a web address in the browser; an empty one does nothing.
void OpenLink(const std::string& url);
/// The user's language as a two-letter code, or empty when unknown.
std::string LanguageCode();
/// Such as "Linux".
std::string PlatformName();
/// A phone or a tablet.
bool IsHandheld();
/// Stores a picture in an album, which is a folder in the data folder.
[[nodiscard]] bool SaveToGallery(ByteView png, std::string_view album, std::string_view fileName);

}  // namespace Qel::Desktop
