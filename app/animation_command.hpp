#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fl::app {

// `forgeline animation STATE [--weapon-type N] [--shield] [--item NAME]... [--frames N] --out FILE.png`: the
// designers' strip viewer. Poses the player's figure in one state of its animation controller at N moments
// spread evenly over the state (frame i at normalized time i/(N-1); 8 frames unless told), sees each from the
// fight camera's side in a 540x960 picture and writes them side by side as one PNG. "Weapon Type" and
// "Weapon Type Blend" are set to the weapon type first (0 unless told, else the held item's); --shield sets
// "Shield Blend" to 1. --item puts an equipment item in the weapon hand at its weapon's equipped pose (a
// shield beside a weapon goes to the shield hand), so designers see how it sits in the hand. `forgeline
// animation --list` prints every state, one per line, with its tag after a tab when it has one. Works without
// a display under SDL_VIDEODRIVER=offscreen. Returns 0, 1 on failure, 2 for a bad command line, an unknown
// state (the states are then listed on `err`) or item.
int RunAnimationCommand(const std::vector<std::string>& args, const std::filesystem::path& contentDir,
                        const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace fl::app
