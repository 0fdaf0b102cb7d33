// One frame of a level-sized screen (18 shelves of 6 slots, 30 labels, 200
// particles), updated and drawn by the software renderer at 540 x 960.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/art.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/layout_group.h"
#include "engine/log.h"
#include "engine/painter.h"
#include "engine/particle_system.h"
#include "engine/presentation.h"
#include "engine/rect_transform.h"
#include "engine/render_system.h"
#include "engine/screen_space.h"
#include "engine/shape_image.h"
#include "engine/world.h"

namespace {

using namespace engine;

// Owns a world, a headless device and the painter that joins them. The constructor wires them and
// then calls Build, so an instance is ready to step; each step then draws through the attached
// painter.
struct LevelScreen {
  explicit LevelScreen(int width, int height) {
    Log::SetQuiet(true);
    device = RenderDevice::Create({.width = width, .height = height, .headless = true}).device;
    World::SetCurrent(&world);
    InstallPresentation(world);
    Viewport v;
    v.deviceWidth = width;
    v.deviceHeight = height;
    world.Service<ScreenSpace>().SetViewport(v);
    painter = std::make_unique<Painter>(*device, v);
    world.Service<RenderSystem>().Attach(painter.get());
    Build();
  }
  // Runs before the members are destroyed. The painter goes before the world does, so the render
  // system must let go of it here, and the current-world pointer is cleared while its target still
  // exists.
  ~LevelScreen() {
    world.Service<RenderSystem>().Attach(nullptr);
    World::SetCurrent(nullptr);
  }

  Object& Node(const std::string& name, Object& parent, Vec2 size, Vec2 at) {
    Object& o = world.CreateObject(name, &parent);
    RectOf(o).Place({0.5f, 0.5f}, size, at);
    return o;
  }

  void Build() {
    Object& canvas = world.CreateObject("MainCanvasTriple");
    canvas.AddComponent<Canvas>();
    auto& bg = Node("Background", canvas, {1080, 1920}, {}).AddComponent<ShapeImage>();
    bg.color = {0.3f, 0.2f, 0.55f, 1};
    bg.cornerRadius = 0;
    // Three columns by six rows: s = 4 gives column 1 and row 1, so x = 0 and y = 450; the last
    // row sits at y = -550.
    for (int s = 0; s < 18; ++s) {
      const Vec2 at{(s % 3 - 1) * 340.0f, 700 - (s / 3) * 250.0f};
      auto& shelf = Node("Shelf", canvas, {320, 200}, at).AddComponent<ShapeImage>();
      shelf.color = {0.69f, 0.44f, 0.26f, 1};
      shelf.outline = true;
      for (const char* row : {"BackPanel", "FrontPanel"}) {
        Object& panel = Node(row, shelf.GetObject(), {300, 100}, {0, row[0] == 'B' ? 30.0f : -20.0f});
        panel.AddComponent<HorizontalLayoutGroup>().spacing = 4;
        for (int i = 0; i < 3; ++i) {
          auto& img = Node(std::to_string(i), panel, {90, 90}, {}).AddComponent<Image>();
          // Both panels of a shelf ask for the same three pictures, so shelf 2 uses 6, 7 and 8.
          // The modulo keeps the index within the pictures there are.
          img.sprite = Sprite::OfLasting(Art::Get("item_" + std::to_string((s * 3 + i) % kItemPictureCount)));
          if (row[0] == 'B') img.color = {0.3f, 0.3f, 0.3f, 0.8f};
        }
      }
    }
    // Ten rows of three, from y = 880 down to -830, laid over the shelves.
    for (int i = 0; i < 30; ++i) {
      auto& l = Node("Label", canvas, {300, 60}, {(i % 3 - 1) * 340.0f, 880 - (i / 3) * 190.0f}).AddComponent<Label>();
      // Odd labels get Persian text and even ones Latin, so 7 reads "مرحله 7" and 8 reads "X8";
      // both scripts are drawn in the same frame.
      l.SetText(i % 2 ? "مرحله " + std::to_string(i) : "X" + std::to_string(i));
      l.EditStyle().size = 40;
    }
    Object& fx = Node("Burst", canvas, {10, 10}, {0, 0});
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.looping = true;
    ps.duration = 1;
    // A life of 5 outlasts the loop of 1, and the cap equals the burst's count.
    ps.startLifetime = {5, 5};
    ps.bursts = {{0, 200}};
    ps.maxParticles = 200;
    ps.startSpeed = {20, 60};
    ps.sprite = Sprite::OfLasting(Art::Get("star"));
  }

  // Declared first, so destroyed last, after the painter and the device.
  World world;
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<Painter> painter;
};

// Builds the screen once, outside the timing; the loop then times repeated steps of that same
// world.
void BM_LevelFrame(benchmark::State& state) {
  LevelScreen screen(int(state.range(0)), int(state.range(1)));
  screen.world.Step(kFrameSeconds);  // pictures and glyphs made, textures uploaded
  for (auto _ : state) {
    screen.world.Step(kFrameSeconds);
    benchmark::DoNotOptimize(screen.world.Service<RenderSystem>().LastDrawCount());
  }
}
BENCHMARK(BM_LevelFrame)->Args({540, 960})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
