// Pictures painted on worker threads: the size is there at once, the pixels
// once awaited, and a frame that shows one shows it whole.
#include "engine/later_bitmap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/image.h"
#include "engine/painter.h"
#include "engine/render_device.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// A plain picture that takes a while to paint, so a worker is still at it.
std::function<Bitmap()> SlowPlain(int w, int h, Color32 c, std::chrono::milliseconds take = std::chrono::milliseconds(30)) {
  return [=] {
    std::this_thread::sleep_for(take);
    return Bitmap(w, h, c);
  };
}

TEST(LaterBitmapTest, TheSizeIsThereAtOnceAndThePixelsOnceAwaited) {
  const auto picture = PaintLater(12, 7, SlowPlain(12, 7, {10, 200, 30, 255}));
  EXPECT_EQ(picture->width, 12);
  EXPECT_EQ(picture->height, 7);
  AwaitPixels(*picture);
  ASSERT_EQ(picture->rgba.size(), size_t(12 * 7 * 4));
  EXPECT_EQ(picture->At(11, 6), (Color32{10, 200, 30, 255}));
  AwaitPixels(*picture);  // awaiting again returns at once
  const Bitmap plain(2, 2);
  AwaitPixels(plain);  // a picture not painted later is already whole
}

TEST(LaterBitmapTest, APictureNoWorkerHasBegunIsPaintedByWhoeverAwaitsIt) {
  // The workers are held on pictures that wait for a gate; the last one is
  // still queued when it is awaited.
  std::atomic<bool> open{false};
  std::vector<std::shared_ptr<const Bitmap>> held;
  for (int i = 0; i < 4; ++i)
    held.push_back(PaintLater(2, 2, [&open] {
      while (!open.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return Bitmap(2, 2, {1, 2, 3, 255});
    }));
  std::thread::id paintedBy;
  const auto last = PaintLater(4, 4, [&paintedBy] {
    paintedBy = std::this_thread::get_id();
    return Bitmap(4, 4, {200, 0, 0, 255});
  });
  AwaitPixels(*last);
  EXPECT_EQ(paintedBy, std::this_thread::get_id());
  EXPECT_EQ(last->At(3, 3), (Color32{200, 0, 0, 255}));
  open = true;
  for (const auto& picture : held) {
    AwaitPixels(*picture);
    EXPECT_EQ(picture->At(1, 1), (Color32{1, 2, 3, 255}));
  }
}

TEST(LaterBitmapTest, AFrameThatShowsAPictureStillBeingPaintedShowsItWhole) {
  testing::UiFixture ui;
  const testing::HeadlessScreen screen(ui.world(), 108, 192);
  ASSERT_TRUE(screen.device);

  Object& o = ui.world().CreateObject("Picture", ui.canvasObject);
  RectOf(o).Place({0.5f, 0.5f}, {1080, 1920});
  o.AddComponent<Image>().sprite = Sprite::Of(PaintLater(8, 8, SlowPlain(8, 8, {250, 120, 10, 255}, std::chrono::milliseconds(80))));
  ui.harness.StepFrames(1);
  const Bitmap frame = screen.device->ReadPixels();
  EXPECT_EQ(frame.At(54, 96), (Color32{250, 120, 10, 255}));
}

}  // namespace
}  // namespace engine
