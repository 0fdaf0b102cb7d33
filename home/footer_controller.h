#pragma once
// The footer bar of the home scene: five tabs (0 pack shop, 1 room
// catalogue, 2 home, 3 profile-picture shop, 4 the fifth tab), each with a
// button in the bar and a panel above it, and a marker that slides under
// the chosen button in 0.2 s. A request while the marker moves is dropped.
//
// Hooks: OnCreate takes Instance; OnFirstFrame sizes the marker to a fifth
// of the bar's width.
#include <memory>
#include <vector>

#include "engine/canvas.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/material.h"
#include "engine/object.h"

namespace home {

enum FooterTab { kShopTab = 0, kCatalogTab = 1, kHomeTab = 2, kProfileShopTab = 3, kFifthTab = 4 };

class FooterController final : public engine::ComponentOf<FooterController> {
 public:
  static engine::Handle<FooterController> Instance;

  engine::Handle<engine::Object> MoverIMG;
  std::vector<engine::Handle<engine::Object>> FooterBTN;  // child 0 of each is its icon
  std::shared_ptr<engine::Material> GrayMaterial = engine::Material::Create(engine::Shading::Grey, "Gray");
  std::vector<engine::Handle<engine::CanvasGroup>> panels;  // in the order of FooterBTN
  std::vector<engine::Handle<engine::Object>> ShouldDisable;
  bool isSwitching = false;

  // Switches to tab `index`; ignored while a switch runs.
  void ChooseNewPanel(int index);
  void ShowPanel(int indexToShow);
  void FadeIn(engine::CanvasGroup& canvas, int index);
  static void FadeOut(engine::CanvasGroup& canvas);

  static void RegisterOperations(engine::OperationTableOf<FooterController>& ops);

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;
  void SetButtonsInteractable(int except);
  engine::Routine PlayAnimationNextFrame(engine::Handle<engine::Object> anim);
};

}  // namespace home
