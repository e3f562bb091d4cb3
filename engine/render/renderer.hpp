#pragma once

#include <stdexcept>
#include <string>

#include "engine/render/draw_list.hpp"
#include "engine/render/image.hpp"

namespace fl {

class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A backend that turns a draw list into a picture.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual const char* BackendName() const = 0;
  virtual void Draw(const DrawList& list) = 0;
  // The last drawn picture, top row first; empty where the backend keeps no pixels.
  virtual Image ReadPixels() = 0;
};

// Draws nothing: for headless runs and tests, where only the draw list matters.
class NullRenderer final : public Renderer {
 public:
  const char* BackendName() const override { return "null"; }
  void Draw(const DrawList& list) override;
  Image ReadPixels() override { return {}; }

  int FramesDrawn() const { return framesDrawn_; }
  const DrawStats& LastStats() const { return lastStats_; }

 private:
  int framesDrawn_ = 0;
  DrawStats lastStats_;
};

}  // namespace fl
