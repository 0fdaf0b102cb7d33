#pragma once
// Saves the screen as "<index>.png" in the data folder at the end of a frame.
// Keeps one instance and survives scene loads. The app plugs in how the
// screen is read (Capture); without it nothing is written.
#include <filesystem>
#include <functional>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace state {

class ScreenshotToImage final : public engine::ComponentOf<ScreenshotToImage> {
 public:
  static engine::Handle<ScreenshotToImage> Instance;
  // Writes the last drawn frame to the file; false when it could not.
  static std::function<bool(const std::filesystem::path&)> Capture;

  // At the end of this frame: replaces "<index>.png", then calls `done`.
  engine::Routine TakeScreenshot(int index, std::function<void()> done);

 private:
  void OnCreate() override;
};

}  // namespace state
