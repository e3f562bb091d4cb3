#pragma once

namespace fl {

class ClipPlayer;
class Object;

// Activates a screen's object and plays its entrance animation from the start at normal speed.
void ShowWithEntrance(Object& screen, ClipPlayer* entrance);

}  // namespace fl
