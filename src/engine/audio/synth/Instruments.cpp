/*
 * Maps the names of instruments and drums to their numbers. The two tables are kept apart because
 * a name or a number can stand in both: "tom" is 117 as an instrument but 47 as a drum, and 38 is
 * synth_bass in one and snare in the other. ReadInstrument works on a node, DrumKey on a bare
 * name.
 */
#include "engine/audio/synth/Instruments.h"

#include <span>

#include "engine/base/Enum.h"
#include "engine/base/Read.h"

namespace Qel {
namespace {

// clang-format off
constexpr EnumEntry INSTRUMENTS[] = {
    {0, "piano"}, {3, "honky_tonk"}, {4, "electric_piano"}, {6, "harpsichord"}, {7, "clavinet"},
    {8, "celesta"}, {9, "glockenspiel"}, {10, "music_box"}, {11, "vibraphone"}, {12, "marimba"},
    {13, "xylophone"}, {14, "tubular_bells"}, {15, "dulcimer"},
    {16, "organ"}, {19, "church_organ"}, {21, "accordion"}, {22, "harmonica"},
    {24, "nylon_guitar"}, {25, "steel_guitar"}, {26, "jazz_guitar"}, {28, "muted_guitar"},
    {29, "rock_guitar"},
    {32, "bass"}, {33, "electric_bass"}, {35, "fretless_bass"}, {36, "slap_bass"},
    {38, "synth_bass"},
    {40, "violin"}, {42, "cello"}, {43, "contrabass"}, {44, "tremolo_strings"}, {45, "pizzicato"},
    {46, "harp"}, {47, "timpani"}, {48, "strings"}, {49, "slow_strings"},
    {52, "choir"}, {53, "oohs"}, {55, "orchestra_hit"},
    {56, "trumpet"}, {57, "trombone"}, {58, "tuba"}, {59, "muted_trumpet"}, {60, "horn"},
    {61, "brass"}, {65, "saxophone"}, {68, "oboe"}, {70, "bassoon"}, {71, "clarinet"},
    {72, "piccolo"}, {73, "flute"}, {74, "recorder"}, {75, "pan_flute"}, {78, "whistle"},
    {79, "ocarina"},
    {80, "square_lead"}, {81, "saw_lead"}, {88, "glass_pad"}, {89, "warm_pad"}, {94, "halo_pad"},
    {98, "crystal"},
    {104, "sitar"}, {105, "banjo"}, {107, "koto"}, {108, "kalimba"}, {110, "fiddle"},
    {111, "shanai"}, {112, "tinkle_bell"}, {114, "steel_drums"}, {115, "woodblock"},
    {116, "taiko"}, {117, "tom"}, {119, "reverse_cymbal"}, {123, "birds"}, {126, "applause"},
    {DRUM_KIT, "drums"}};

// Entries stand by kind, not by number: low_tom 43, tom 47 and high_tom 50 are together. DrumKey
// stops at the first match, so a name must stay unique here, while the order is free.
constexpr EnumEntry DRUMS[] = {
    {36, "kick"}, {37, "rim"}, {38, "snare"}, {39, "clap"}, {42, "hat"}, {46, "open"},
    {43, "low_tom"}, {47, "tom"}, {50, "high_tom"}, {49, "crash"}, {51, "ride"}, {55, "splash"},
    {54, "tambourine"}, {56, "cowbell"}, {60, "bongo"}, {61, "low_bongo"}, {63, "conga"},
    {64, "low_conga"}, {70, "shaker"}, {73, "guiro"}, {75, "clave"}, {76, "block"},
    {77, "low_block"}, {81, "triangle"}, {83, "sleigh"}, {85, "castanet"}};
// clang-format on

}  // namespace

// DRUM_KIT is an entry like the others, so "drums" is read just as "flute" is, and the caller has
// to tell it apart.
int ReadInstrument(const Node& node) { return ReadEnumValue(node, INSTRUMENTS); }

// The name must match exactly: "kick" gives 36, "Kick" gives nothing. What to do about an unknown
// name is left to the caller.
std::optional<int> DrumKey(std::string_view name) {
  for (const EnumEntry& drum : DRUMS) {
    if (drum.name == name) return drum.value;
  }
  return std::nullopt;
}

}  // namespace Qel
