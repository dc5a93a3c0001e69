/*
 * Text helpers that build new strings, except for Trim, which gives a view into its argument, and
 * strict number parsing that answers nullopt instead of throwing.
 */
#include "engine/base/Strings.h"

#include <charconv>
#include <cmath>

namespace Qel {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  // from_chars takes no leading plus, so "+5" loses it here. "+-5" keeps it and is refused.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Stopping early refuses "12px", and the finite check refuses "inf" and "nan", which from_chars
  // reads as floats.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string ShiftLetters(std::string_view text, char fromA, char toA) {
  std::string shifted(text);
  for (char& c : shifted) {
    if (c >= fromA && c < fromA + 26) c = static_cast<char>(c - fromA + toA);
  }
  return shifted;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.emplace_back(text.substr(0, end));
  }
  // The rest after the last separator, so even an empty text gives one piece.
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string joined;
  for (const std::string& piece : pieces) {
    // Compares addresses, not text, so a later piece equal to the first still gets its separator.
    if (&piece != pieces.data()) joined += separator;
    joined += piece;
  }
  return joined;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view SPACE = " \t\r\n";
  const size_t first = text.find_first_not_of(SPACE);
  return first == text.npos ? "" : text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string replaced;
  // An empty `from` would be found at 0 forever. The search goes on behind each match, so what was
  // put in is not replaced again.
  for (size_t at; !from.empty() && (at = text.find(from)) != text.npos;) {
    replaced.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return replaced.append(text);
}

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }
std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }
std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }

}  // namespace Qel
