// The shop and social screens inside the real home scene: the scene
// switch's hooks, a pack bought through the screen's touch path, and the
// profile popup opened from the home screen's picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/wall_clock.h"
#include "home/footer_controller.h"
#include "home/shop/offer_panel.h"
#include "home/social/setting.h"
#include "home/widgets/popups.h"
#include "home/shop/shop_panel.h"
#include "home/rooms/upgrade_panel.h"
#include "play/finish_panel.h"
#include "play/game_over.h"
#include "play/loss_panels.h"
#include "tests/home/home_fixture.h"

namespace home_test {
namespace {

// Works the shop, offer, profile, finish, loss and upgrade screens inside the whole home scene and
// checks the labels, popups and player state they leave. Each test first calls StartPlaying, then
// acts by pressing objects or by calling the hooks and templates that the running scene has filled
// in. Scene time is stepped between an action and its check where a popup or tab change needs it.
// Popups are found as the canvas's last child, so a test looks for one before anything else is
// opened over it.
class ShopInHomeTest : public HomeTest {
 protected:
  // A player past the first-play tutorial, with nothing due that would open a popup.
  void StartPlaying() {
    StartWith([](state::GameMode& m) {
      m.Level = 12;
      m.IsTutorialEnd = true;
      m.isRated = true;
      m.Coin = 100;
    });
  }
  [[nodiscard]] engine::Object* Tab(int tab) const { return scene_.tabs[size_t(tab)]; }
  [[nodiscard]] engine::Object* LastOnCanvas() const { return scene_.canvas->LastChild(); }
};

TEST_F(ShopInHomeTest, TheSceneSwitchOpensTheShopTabAndABoughtPackSurvivesARestart) {
  StartPlaying();
  ASSERT_TRUE(state::SceneController::Find()->OpenShop);
  // The hook stands in for the footer's button here; it was asserted just above so that an empty
  // one fails the test instead of being called.
  state::SceneController::Find()->OpenShop();
  Seconds(0.5);
  ASSERT_TRUE(Tab(home::kShopTab)->ActiveInHierarchy());
  auto* header = Tab(home::kShopTab)->GetComponent<home::ShopPanel>();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(TextOf(header->CoinText), "100");
  engine::Object* buy = Tab(home::kShopTab)->FindChild("Packs/Content/Pack1/BuyBTN");
  ASSERT_NE(buy, nullptr);
  Press(*buy);
  // The pack adds 500 coins to the 100 from StartPlaying, and the open tab's own label must follow
  // at once.
  EXPECT_EQ(Mode().Coin, 600);
  EXPECT_EQ(TextOf(header->CoinText), "600");
  home::FooterController::Instance->ChooseNewPanel(home::kHomeTab);
  Seconds(0.5);
  EXPECT_EQ(TextOf(Home().CoinText), "600") << "the home screen shows it when it comes back";
  EXPECT_TRUE(Mode().isInfinteHeart) << "an hour of unlimited hearts";
  // Starts again without a new setup, so the amounts below come from what the purchase saved.
  Start();
  EXPECT_EQ(Mode().Coin, 600);
  EXPECT_EQ(Mode().Gem, 5);
}

TEST_F(ShopInHomeTest, TheOfferChainRunsThroughTheSceneSwitchHook) {
  StartPlaying();
  // Nothing is due at the start, so the wall clock must move on before the check can open an
  // offer.
  engine::WallClock::Advance(3 * 3600);
  ASSERT_TRUE(state::SceneController::Find()->CheckForPackages);
  state::SceneController::Find()->CheckForPackages();
  Frames(1);
  ASSERT_NE(LastOnCanvas(), nullptr);
  EXPECT_EQ(LastOnCanvas()->Name(), "RowPack0(Clone)");
  Press(*LastOnCanvas()->FindChild("Card/CloseBTN"));
  // Whatever is last on the canvas now is accepted, as long as the first pack is gone.
  EXPECT_NE(LastOnCanvas()->Name(), "RowPack0(Clone)");
}

TEST_F(ShopInHomeTest, TheHomePictureOpensTheProfilePopupAndALockedAvatarLeadsToTheProfileShop) {
  StartPlaying();
  engine::Object* face = Home().MainFormprofile->GetObject().Parent();
  Press(*face);
  // A handle, since it turns false once the popup is destroyed; a plain pointer could not be
  // tested after that.
  const engine::Handle<engine::Object> popup = LastOnCanvas();
  ASSERT_TRUE(popup);
  ASSERT_NE(popup->GetComponent<home::Setting>(), nullptr);
  Press(*popup->FindChild("Frame/ProfBG/5"));
  Seconds(0.5);
  EXPECT_FALSE(popup) << "the popup closed";
  EXPECT_TRUE(Tab(home::kProfileShopTab)->ActiveInHierarchy());
}

TEST_F(ShopInHomeTest, TheLevelsFinishPanelGetsTheThreeRowPackOffers) {
  StartPlaying();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(play::FinishPanel::RowPacks[size_t(i)].name, "RowPack" + std::to_string(i));
    // The finish panel retitles the offer it opens by a message: the shop's offer takes it.
    engine::Object& offer = World().Instantiate(play::FinishPanel::RowPacks[size_t(i)]);
    offer.SendMessage("SetTitle", std::string("تبریک! موفق شدی"));
    auto* panel = offer.GetComponent<home::OfferPanel>();
    ASSERT_NE(panel, nullptr) << "the shop's offer, not the plain one";
    ASSERT_TRUE(panel->Title);
    EXPECT_EQ(panel->Title->Text(), "تبریک! موفق شدی");
  }
}

TEST_F(ShopInHomeTest, TheLevelsLossPanelsSellTheShopsGameOverOffer) {
  // The template is static and outlives a test, so it is cleared first; the name below must then
  // come from this scene's start.
  play::GameOver::ShopGameOverOffer = {};
  StartPlaying();
  EXPECT_EQ(play::GameOver::ShopGameOverOffer.name, "GameOverPackPanel");
  engine::Object& root = World().Instantiate(play::MakeLosingPanel());
  auto* over = root.GetComponent<play::GameOver>();
  ASSERT_NE(over, nullptr);
  // Taken from the panel's own field, which shows that the offer reached the panel and not just
  // the static.
  engine::Object& offer = World().Instantiate(over->GameOverPackPanel);
  EXPECT_NE(offer.GetComponent<home::OfferPanel>(), nullptr) << "the shop's offer, not the plain one";
}

TEST_F(ShopInHomeTest, TheUpgradePanelsGemOfferLeadsOnToTheLevelStart) {
  StartPlaying();
  engine::Object* upgradeObject = scene_.canvas->FindChild("UpgradePanel");
  ASSERT_NE(upgradeObject, nullptr);
  auto* upgrade = upgradeObject->GetComponent<home::UpgradePanel>();
  ASSERT_TRUE(upgrade && upgrade->OpenGemOffer);
  // Shown by hand first, so that finding it hidden at the end is the result of closing the offer.
  upgradeObject->SetActive(true);
  upgrade->OpenGemOffer();
  Frames(1);
  ASSERT_EQ(LastOnCanvas()->Name(), "GemOffer(Clone)");
  Press(*LastOnCanvas()->FindChild("Card/CloseBTN"));
  Seconds(0.6);
  EXPECT_FALSE(upgradeObject->ActiveSelf());
  engine::Object* start = LastOnCanvas();
  ASSERT_NE(start, nullptr);
  EXPECT_NE(start->Name(), "GemOffer(Clone)");
  EXPECT_NE(home::StartPanelTitle(*start), nullptr);
  // The title counts levels from one: the stored Level 12 is shown as 13.
  EXPECT_EQ(home::StartPanelTitle(*start)->Text(), "مرحله 13");
}

}  // namespace
}  // namespace home_test
