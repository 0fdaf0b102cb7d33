#pragma once
// A small home scene for the shop and social screens: the player state,
// sound and heart services, the canvas "DecorMainCanvas" with its
// "MainPanel", the catalogue and offer chain, and recording device services.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/analytics.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/haptics.h"
#include "engine/label.h"
#include "engine/share_sheet.h"
#include "engine/url_opener.h"
#include "home/widgets/popups.h"
#include "home/shop_wiring.h"
#include "state/heart_controller.h"
#include "tests/state/shell_env.h"

namespace shop_test {

// What the device services were asked, in order.
struct DeviceCalls {
  std::vector<std::string> urls;
  struct Share {
    std::string title, subject, text;
  };
  std::vector<Share> shares;
  std::vector<std::pair<std::string, double>> events;
  std::vector<int> vibrations;
};

class RecordingUrls final : public engine::UrlOpenerService {
 public:
  explicit RecordingUrls(DeviceCalls& c) : calls_(c) {}
  void OpenURL(std::string_view url) override { calls_.urls.emplace_back(url); }
 private:
  DeviceCalls& calls_;
};
class RecordingShare final : public engine::ShareSheetService {
 public:
  explicit RecordingShare(DeviceCalls& c) : calls_(c) {}
  void Share(std::string_view title, std::string_view subject, std::string_view text) override {
    calls_.shares.push_back({std::string(title), std::string(subject), std::string(text)});
  }
 private:
  DeviceCalls& calls_;
};
class RecordingAnalytics final : public engine::AnalyticsService {
 public:
  explicit RecordingAnalytics(DeviceCalls& c) : calls_(c) {}
  void Initialize() override {}
  void Event(std::string_view name, double value) override { calls_.events.emplace_back(name, value); }
 private:
  DeviceCalls& calls_;
};
class RecordingHaptics final : public engine::HapticsService {
 public:
  explicit RecordingHaptics(DeviceCalls& c) : calls_(c) {}
  void Vibrate(int ms, int) override { calls_.vibrations.push_back(ms); }
 private:
  DeviceCalls& calls_;
};

class ShopTest : public state_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::UrlOpener::SetBackend(std::make_unique<RecordingUrls>(calls_));
    engine::ShareSheet::SetBackend(std::make_unique<RecordingShare>(calls_));
    engine::Analytics::SetBackend(std::make_unique<RecordingAnalytics>(calls_));
    engine::Haptics::SetBackend(std::make_unique<RecordingHaptics>(calls_));
    Boot();
  }
  void TearDown() override {
    harness_.reset();
    engine::UrlOpener::SetBackend(nullptr);
    engine::ShareSheet::SetBackend(nullptr);
    engine::Analytics::SetBackend(nullptr);
    engine::Haptics::SetBackend(nullptr);
    ShellTest::TearDown();
  }

  // A fresh world that loads the saved record: the game started again.
  void Restart() {
    harness_.reset();
    engine::Prefs::Reload();
    harness_.emplace();
    Boot();
  }
  // Player state, services, the home canvas and its main panel; `parents`
  // chooses which screens are built (the main panel is always set).
  void Boot() {
    mode_ = &MakeGameMode();
    state::CreateAudioController(World());
    World().CreateObject("Hearts").AddComponent<state::HeartController>();
    canvas_ = &World().CreateObject(home::kDecorMainCanvas);
    canvas_->AddComponent<engine::Canvas>();
    main_ = &World().CreateObject("MainPanel", canvas_);
    H().StepFrames(1);
  }
  home::ShopScreens Build(home::ShopParents parents) {
    parents.mainPanel = main_;
    home::ShopScreens made;
    // Built as the home scene's builder does: hooks run once everything is wired.
    engine::Object& built = World().Instantiate(engine::Template{
        "Built", [&](engine::Object& root) { made = home::BuildShopAndSocial(root.GetWorld(), parents); }});
    World().Destroy(built);
    H().StepFrames(1);
    return made;
  }

  state::GameMode& Mode() { return *mode_; }
  engine::Object& Canvas() { return *canvas_; }
  engine::Object& Main() { return *main_; }
  // The canvas's last child that is not on its way out, or null.
  [[nodiscard]] engine::Object* Popup() const {
    for (auto it = canvas_->Children().rbegin(); it != canvas_->Children().rend(); ++it)
      if (!(*it)->IsDestroyed() && *it != main_) return *it;
    return nullptr;
  }
  [[nodiscard]] std::string PopupName() const { return Popup() ? Popup()->Name() : ""; }
  static void Click(engine::Object& root, const char* path) {
    engine::Object* o = root.FindChild(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<engine::Button>()->Click();
  }
  static std::string Text(engine::Object& root, const char* path) {
    engine::Object* o = root.FindChild(path);
    return o && o->GetComponent<engine::Label>() ? o->GetComponent<engine::Label>()->Text() : "<none>";
  }

  DeviceCalls calls_;
  state::GameMode* mode_ = nullptr;
  engine::Object* canvas_ = nullptr;
  engine::Object* main_ = nullptr;
};

}  // namespace shop_test
