// The game's clips, synthesized (there are no recordings): tones, sweeps and noise shaped by envelopes for
// the effects, a short syllable per fruit for the two voiced themes, and two short looping melodies for the
// music. They are registered under the names "AudioTable" lists as lazy clips: registering costs next to
// nothing, and each clip is synthesized when it is first played (a run that never plays a clip never
// makes it).
//
//   RegisterGameSounds();   // before the first sound plays (the game scene does it)
#pragma once

#include <string>
#include <vector>

namespace Loomkit::Audio::Scripts {

/// How many voices each voiced theme has: one per fruit id 1..12 (voice index = fruit id - 1).
inline constexpr int VoicesPerTheme = 12;

/// The names of every clip RegisterGameSounds makes, in the order it makes them.
std::vector<std::string> GameSoundNames();

/// Registers every game clip in AudioClipRegistry, each to be synthesized on first use. A name already
/// registered is left as it is (so a second call costs nothing and a test's own clip stays). Returns how
/// many clips it registered.
int RegisterGameSounds();

}  // namespace Loomkit::Audio::Scripts
