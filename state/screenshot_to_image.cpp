/*
 * Guards one shared instance and turns a request into a routine that waits out the frame, clears
 * the old file and hands its path to the plugged-in reader.
 */
#include "state/screenshot_to_image.h"

#include <string>
#include <system_error>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

namespace state {

engine::Handle<ScreenshotToImage> ScreenshotToImage::Instance;
std::function<bool(const std::filesystem::path&)> ScreenshotToImage::Capture;

void ScreenshotToImage::OnCreate() {
  if (Instance && Instance.get() != this) {
    GetWorld().Destroy(GetObject());
    return;
  }
  Instance = Self();
  GetWorld().SurviveSceneLoads(GetObject());
}

engine::Routine ScreenshotToImage::TakeScreenshot(int index, std::function<void()> done) {
  co_await engine::EndOfFrame();
  const std::filesystem::path file = engine::DataDir::Path() / (std::to_string(index) + ".png");
  // With an error code the removal reports failure instead of throwing, and a missing old file is
  // no error.
  std::error_code ec;
  std::filesystem::remove(file, ec);
  if (!Capture || !Capture(file)) engine::Log::Warning("the screen could not be saved to " + file.string());
  // Runs after a failed capture too, so it means the attempt has ended, not that a file exists.
  if (done) done();
}

}  // namespace state
