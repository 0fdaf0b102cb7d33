#include "home/shop_wiring.h"

#include "home/packages_controller.h"
#include "home/popups.h"
#include "home/setting.h"
#include "home/shop_controller.h"
#include "home/shop_screens.h"
#include "state/scene_controller.h"

namespace home {

namespace {
constexpr int kShopTabIndex = 0;
}  // namespace

ShopScreens BuildShopAndSocial(engine::World& world, const ShopParents& parents) {
  ShopScreens made;
  (void)CreateShopController(world);
  auto& offers = world.CreateObject("PackagesController").AddComponent<PackagesController>();
  offers.InitPack = MakeInitPackOffer();
  for (int i = 0; i < 3; ++i) offers.RowPacks[size_t(i)] = MakeRowPackOffer(i);
  offers.VennicAd = MakeAdvertisementPopup();
  made.offers = &offers;

  if (parents.shopTab) made.shopTab = &BuildShopTab(world, *parents.shopTab);
  if (parents.profShopTab) made.profShopTab = &BuildProfShopTab(world, *parents.profShopTab);
  if (parents.settingsParent) {
    made.settingsPage = &BuildSettingsPage(world, *parents.settingsParent);
    made.settings = made.settingsPage->GetComponent<Setting>();
  }
  if (parents.mainPanel) {
    engine::Object& at = parents.leftColumn ? *parents.leftColumn : *parents.mainPanel;
    made.leftColumn = &BuildLeftColumn(world, at, *parents.mainPanel, parents.inviteBox);
  }

  if (state::SceneController* scenes = state::SceneController::Find()) {
    engine::World* w = &world;
    scenes->OpenShop = [w] {
      if (const auto& choose = Links(*w).ChooseTab) choose(kShopTabIndex);
    };
    scenes->CheckForPackages = [] {
      if (PackagesController* chain = PackagesController::Instance.get()) chain->CheckForPackages();
    };
  }
  return made;
}

}  // namespace home
