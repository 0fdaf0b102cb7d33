/*
 * Builds the shop and social screens and ties them to the rest of the game through stored
 * callbacks and popup templates. HookShop gathers the parents from the home scene, passes them to
 * BuildShopAndSocial, then connects the footer, the home panel, the level panels and the upgrade
 * panel. The callbacks in HomeLinks are set last, which works because their users look them up
 * when called and test them for being empty. Absent panels, tabs or components are skipped, so a
 * partly built scene still gets the screens it has room for.
 */
#include "home/shop_wiring.h"

#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "home/decor_panel.h"
#include "home/footer_controller.h"
#include "home/home_scene.h"
#include "home/shop/packages_controller.h"
#include "home/widgets/home_art.h"
#include "home/widgets/popups.h"
#include "home/social/setting.h"
#include "home/shop/shop_controller.h"
#include "home/shop/shop_art.h"
#include "home/shop/shop_screens.h"
#include "home/rooms/upgrade_panel.h"
#include "play/finish_panel.h"
#include "play/game_over.h"
#include "play/loss_panels.h"
#include "state/game_mode.h"
#include "state/scene_controller.h"

namespace home {

namespace {

constexpr int kShopTabIndex = 0;

// The home scene's stand-in heading of a tab this area fills.
void HidePlainHeading(engine::Object* tab) {
  if (!tab) return;
  if (engine::Object* head = tab->FindChild("Head")) head->SetActive(false);
}

}  // namespace

// Chooses the tab first and then asks its ShopPanel for the row. The two steps are independent:
// without the link the row is still requested, and without the panel the tab still opens.
void OpenShopOn(engine::World& world, PackRow row) {
  if (const auto& choose = Links(world).ChooseTab) choose(kShopTabIndex);
  if (engine::Object* tab = world.Find(kShopPanelName))
    if (auto* shop = tab->GetComponent<ShopPanel>()) shop->ShowPacks(row);
}

ShopScreens BuildShopAndSocial(engine::World& world, const ShopParents& parents) {
  ShopScreens made;
  (void)CreateShopController(world);
  // The offer chain is made even when every parent is null, so the returned offers pointer is
  // always set, unlike the other fields.
  auto& offers = world.CreateObject("PackagesController").AddComponent<PackagesController>();
  offers.InitPack = MakeInitPackOffer();
  for (int i = 0; i < 3; ++i) offers.RowPacks[size_t(i)] = MakeRowPackOffer(i);
  offers.VennicAd = MakeAdvertisementPopup();
  made.offers = &offers;

  if (parents.shopTab) made.shopTab = &BuildShopTab(world, *parents.shopTab, parents.testPanel);
  if (parents.profShopTab) made.profShopTab = &BuildProfShopTab(world, *parents.profShopTab);
  if (parents.settingsParent) {
    made.settingsPage = &BuildSettingsPage(world, *parents.settingsParent);
    // Stays null if the page object itself carries no Setting; HookShop then adds no profile
    // button.
    made.settings = made.settingsPage->GetComponent<Setting>();
  }
  // The home screen is required even when a separate leftColumn is given, because the column needs
  // both its place and the screen it belongs to.
  if (parents.mainPanel) {
    engine::Object& at = parents.leftColumn ? *parents.leftColumn : *parents.mainPanel;
    made.leftColumn = &BuildLeftColumn(world, at, *parents.mainPanel, parents.inviteBox);
  }

  if (state::SceneController* scenes = state::SceneController::Find()) {
    // The hook keeps a plain pointer, so it may run only while this world exists.
    engine::World* w = &world;
    scenes->OpenShop = [w] {
      // ChooseTab is read at the moment of the call, so HookShop can set it after this hook is
      // installed; until then the call does nothing.
      if (const auto& choose = Links(*w).ChooseTab) choose(kShopTabIndex);
    };
    scenes->CheckForPackages = [] {
      // Looks up the current chain on each call instead of keeping `offers`, so a chain that is
      // gone is skipped.
      if (PackagesController* chain = PackagesController::Instance.get()) chain->CheckForPackages();
    };
  }
  return made;
}

}  // namespace home

namespace home {

ShopScreens HookShop(engine::World& world, const HomeScene& scene) {
  ShopParents parents;
  parents.mainPanel = scene.tabs[kHomeTab];
  parents.leftColumn = scene.MainLeft;
  parents.shopTab = scene.tabs[kShopTab];
  parents.profShopTab = scene.tabs[kProfileShopTab];
  parents.settingsParent = scene.tabs[kFifthTab];
  if (scene.canvas) parents.inviteBox = scene.canvas->FindChild("InviteBoxPanel");
  parents.testPanel = scene.devTools;
  // Runs before the screens are built, so the search for "Head" can only meet a heading that was
  // already on the tab.
  for (int tab : {kShopTab, kProfileShopTab, kFifthTab}) HidePlainHeading(scene.tabs[size_t(tab)]);
  ShopScreens made = BuildShopAndSocial(world, parents);

  // The fifth tab is the settings page.
  if (scene.footer && scene.footer->FooterBTN.size() > size_t(kFifthTab))
    if (engine::Object* button = scene.footer->FooterBTN[size_t(kFifthTab)].get())
    {
      if (engine::Object* text = button->FindChild("Text"))
        if (auto* label = text->GetComponent<engine::Label>()) label->SetText("تنظیمات");
      if (engine::Object* icon = button->FindChild("Icon"))
        if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = HomeArt("gear");
    }

  if (DecorPanel* panel = scene.panel) {
    panel->RatePanel = MakeRatePanel();
    panel->ProfileIMG = AvatarPictures();
    // The home screen's picture opens the profile popup.
    if (engine::Image* picture = panel->MainFormprofile.get(); picture && made.settings) {
      // The button goes on the picture's parent when it has one, making the whole frame the touch
      // target, and on the picture itself otherwise.
      engine::Object* face = picture->GetObject().Parent();
      // A handle, because the click can come long after this function returns and the settings
      // page may be gone by then.
      engine::Handle<Setting> settings = made.settings;
      auto& button = (face ? *face : picture->GetObject()).AddComponent<engine::Button>();
      button.onClick.AddSceneAction([settings] {
        if (Setting* s = settings.get()) s->Open();
      });
    }
  }

  // The row-pack offers the level's finish panel opens after the levels shown as 12, 22, 32, ...
  for (int i = 0; i < int(play::FinishPanel::RowPacks.size()); ++i)
    play::FinishPanel::RowPacks[size_t(i)] = MakeRowPackOffer(i);
  // With false, declining the offer leads on to the retry panel passed here.
  play::GameOver::ShopGameOverOffer = MakeGameOverOffer(false, play::MakeRetryPanel());

  // The room upgrade panel's gem offer.
  if (engine::Object* upgradeObject = scene.canvas ? scene.canvas->FindChild("UpgradePanel") : nullptr)
    if (auto* upgrade = upgradeObject->GetComponent<UpgradePanel>()) {
      engine::World* w = &world;
      // The offer is made afresh at each request, so no template is kept between openings.
      upgrade->OpenGemOffer = [w] { (void)OpenPopup(*w, MakeGemOffer(), kDecorMainCanvas); };
    }

  HomeLinks& links = Links(world);
  // Needs both the saved state and the home panel; with either one absent the labels keep their
  // old text. Only coins and gems are refreshed here, not hearts.
  links.RefreshCounters = [] {
    const state::GameMode* mode = state::GameMode::Instance.get();
    DecorPanel* panel = DecorPanel::Instance.get();
    if (!mode || !panel) return;
    SetLabel(panel->CoinText, std::to_string(mode->Coin));
    SetLabel(panel->GemText, std::to_string(mode->Gem));
  };
  // Like the other links it captures nothing and finds the panel through its Instance, so it holds
  // no pointer to a panel that has been destroyed.
  links.SetPicture = [](const engine::Sprite& picture) {
    if (DecorPanel* panel = DecorPanel::Instance.get())
      if (engine::Image* image = panel->MainFormprofile.get()) image->sprite = picture;
  };
  links.ChooseTab = [](int tab) {
    if (FooterController* footer = FooterController::Instance.get()) footer->ChooseNewPanel(tab);
  };
  return made;
}

}  // namespace home
