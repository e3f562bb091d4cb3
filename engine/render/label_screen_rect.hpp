#pragma once

#include "engine/core/rect.hpp"

namespace fl {

class Camera;
class TextLabel;

// The screen rect (pixels from the bottom left) a world `label` covers as `camera` draws it: the bounds of
// its quad's corners. Empty for empty text.
Rect LabelScreenRect(TextLabel& label, const Camera& camera);

// Moves a world `label`'s object, at the same distance in front of `camera`, so that its screen rect lies
// inside `area`. Along an axis where the label is larger than `area` it is centred on `area`.
void MoveLabelInto(TextLabel& label, const Camera& camera, const Rect& area);

}  // namespace fl
