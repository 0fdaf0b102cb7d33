#pragma once
// The item markers over a room shown again from the catalogue: one marker
// per style-able item at its marker point; a marker opens the look chooser
// to restyle that item for free. Markers and restyles work on the room copy
// the catalogue made (RoomView), never on the current room behind it.
//
// Hooks: OnShow brings the room panel and the two buttons in and rebuilds
// the markers.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace home {

class Upgrade;

class IndicatorController final : public engine::ComponentOf<IndicatorController> {
 public:
  static engine::Handle<IndicatorController> Instance;

  engine::Template IndicatorButton;  // a button with an image; child 0 an image
  engine::Handle<engine::Object> IndicatorPanel;
  std::vector<engine::Sprite> IndicatorsBGSprite;
  std::vector<engine::Sprite> IndicatorsSprite;
  // Paints both picture lists on first use when set.
  std::function<void(IndicatorController&)> PicturesSource;
  engine::Handle<engine::Object> ThemePanel;
  engine::Handle<engine::Object> RoomPanel;
  engine::Handle<engine::Object> CloseButton;  // "ThemePanel 3" in, "ThemePanel 4" out
  engine::Handle<engine::Object> ShowBtn;      // "ThemePanel 6" in, "ThemePanel 5" out; child 0: markers hidden
  engine::Handle<engine::Object> MainTripleCanvas;
  std::vector<engine::Handle<engine::Button>> FooterBTN;
  engine::Handle<engine::Object> MainFooter;
  engine::Handle<engine::Object> UpgradeItem;
  bool isForShow = false;
  // The room copy the catalogue placed for viewing.
  engine::Handle<Upgrade> RoomView;
  // Back to the catalogue tab (footer tab 1).
  std::function<void(int)> ChooseNewPanel;
  // Item name to (background, icon); 87 rows.
  std::map<std::string, std::pair<int, int>, std::less<>> indicatorMap;

  void LoadIndicators();
  void SetIndicatorImage(engine::Object& Indicator);
  void FindUpdate(const std::string& Name);
  void ShowHideIndies();
  void CloseIndicatorPanel();
  engine::Routine Close();

  static void RegisterOperations(engine::OperationTableOf<IndicatorController>& ops);

 private:
  void OnCreate() override;
  void OnShow() override;
  // The room being viewed: the catalogue's copy while it lives.
  [[nodiscard]] Upgrade* Room() const;
};

}  // namespace home
