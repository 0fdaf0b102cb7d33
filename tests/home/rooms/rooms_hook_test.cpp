#include <gtest/gtest.h>

#include "home/decor_panel.h"
#include "home/rooms/catalog_item.h"
#include "home/footer_controller.h"
#include "home/home_scene.h"
#include "tests/home/rooms_fixture.h"

namespace home_test {
namespace {

// The real home scene with the room screens hooked in.
class RoomsHookTest : public RoomsTest {
 protected:
  void SetUp() override {
    RoomsTest::SetUp();
    mode_ = &MakeGameMode();
    mode_->Level = 5;
    mode_->Gem = 1;
    W().RegisterScene("DecorScene", [this](engine::World& w) { scene_ = home::BuildDecorScene(w); });
    ASSERT_TRUE(H().LoadScene("DecorScene"));
    H().StepFrames(2);
  }
  home::HomeScene scene_;
};

TEST_F(RoomsHookTest, TheRoomButtonOpensTheUpgradePanelAndTheCatalogueIsFooterTabOne) {
  home::DecorPanel& home = *scene_.panel;
  ASSERT_TRUE(home.UpgradePanel);
  EXPECT_NE(home.UpgradePanel->GetComponent<home::UpgradePanel>(), nullptr);
  EXPECT_NE(scene_.tabs[home::kCatalogTab]->GetComponent<home::CatalogPanel>(), nullptr);

  // The badge counts what the room offers next at the prices it charges:
  // the old look (1 gem), the floor (1) and the wall (2).
  EXPECT_EQ(home.NextItemPrices(3), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(home.RoomItemCount(), 21) << "the first room's 20 items and its old look";
  EXPECT_EQ(home.DecorSurface[0].UpgradeCount, 21);

  home.GoToRoom();
  H().StepFrames(1);
  auto& panel = *home.UpgradePanel->GetComponent<home::UpgradePanel>();
  EXPECT_TRUE(panel.GetObject().ActiveSelf());
  EXPECT_EQ(panel.CurrentDecor.get(), home.CurrentRoom()->GetComponent<home::Upgrade>());
  EXPECT_EQ(panel.ViewPanel->ChildCount(), 3u);

  scene_.footer->ChooseNewPanel(home::kCatalogTab);
  H().StepFrames(2);
  auto& catalogue = *scene_.tabs[home::kCatalogTab]->GetComponent<home::CatalogPanel>();
  EXPECT_EQ(catalogue.ScrollPanel->Child(0)->GetComponent<home::CatalogItem>()->PTxt->Text(), "0%");
}

}  // namespace
}  // namespace home_test
