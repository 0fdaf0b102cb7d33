/*
 * Drives the catalogue of rooms through the fixture's screens: progress cards, a locked room's
 * hint, and a finished room opened again for restyling. The main fixture records a finished room L
 * and a partly bought room K, then shows the catalogue. From there a card tap builds a copy of the
 * finished room with markers over its items, a marker opens the look chooser, and the chooser's
 * end brings the markers back. Each of these steps takes frames, so the helpers step the harness
 * before the next one is checked. Looks are checked on the room's objects and in the saved record,
 * and tab requests are read from tabs_.
 */
#include <gtest/gtest.h>

#include "home/rooms/catalog_item.h"
#include "tests/home/rooms_fixture.h"

namespace home_test {
namespace {

// Whole-number division drops the remainder: 20 of 21 is 95.2 and gives 95, so a room one item
// short can't read 100. A room with no items gives 0 rather than dividing by zero.
TEST(CatalogPercent, IsRoundedDownInWholeNumbers) {
  struct Case {
    int bought, count, percent;
  };
  const Case cases[] = {{7, 20, 35}, {5, 25, 20}, {20, 20, 100}, {20, 21, 95}, {1, 3, 33}, {0, 21, 0}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(home::CatalogItem::Percent(c.bought, c.count), c.percent) << c.bought << "/" << c.count;
}

// Room K is current with 7 of its 20 items; room L was finished earlier.
class CatalogTest : public RoomsTest {
 protected:
  void SetUp() override {
    RoomsTest::SetUp();
    auto bought = FirstItems(0, 21);
    // A look other than 0 on one item lets the tests tell a room rebuilt from the record from one
    // showing its first looks.
    for (auto& [name, look] : bought)
      if (name == "L_Floor") look = 1;
    // Room K's items go after the complete list of room L, so the record holds 21 + 7 items while
    // Upgrade counts just the 7 of the current room.
    for (const auto& item : FirstItems(1, 7)) bought.push_back(item);
    Open(1, bought);
    mode_->Upgrade = 7;
    catalogue_ = &screens_.catalogue->GetObject();
    catalogue_->SetActive(true);
    H().StepFrames(1);
  }
  home::CatalogItem& Card(int room) { return *screens_.catalogue->ScrollPanel->Child(size_t(room))->GetComponent<home::CatalogItem>(); }
  home::IndicatorController& Markers() { return *screens_.markers; }
  std::vector<std::string> MarkerNames() {
    std::vector<std::string> names;
    // A destroyed marker can still be among the children, so it is skipped; otherwise old names
    // would be counted with the new ones.
    for (engine::Object* m : Markers().GetObject().Children())
      if (!m->IsDestroyed()) names.push_back(m->Name());
    return names;
  }
  engine::Object& View() { return Markers().RoomView->GetObject(); }
  // The tap needs two frames before the view and its markers are read. Card 0 must be a finished
  // room, since an unfinished current one leads home instead.
  void OpenView() {
    Card(0).ChoseTheme();
    H().StepFrames(2);
  }
  // Clicks the first live marker of that name and returns at once, so FAIL is reached just when
  // none matches. FAIL ends this helper alone, and the calling test runs on.
  void Marker(const std::string& name) {
    for (engine::Object* m : Markers().GetObject().Children())
      if (m->Name() == name && !m->IsDestroyed()) return m->GetComponent<engine::Button>()->Click();
    FAIL() << "no marker " << name;
  }
  // The chooser's end brings the markers back.
  void WaitForMarkers() {
    ASSERT_TRUE(H().StepUntil([&] { return Markers().GetObject().ActiveSelf(); }, 600));
    H().StepFrames(1);
  }
  engine::Object* catalogue_ = nullptr;
};

TEST_F(CatalogTest, CardsShowTheProgressOfReachedRoomsAndLaterRoomsOnlyByName) {
  EXPECT_EQ(Card(0).PTxt->Text(), "100%");
  EXPECT_EQ(Card(0).BTxt->Text(), "تغییر");
  EXPECT_FALSE(Card(0).LockIMG->ActiveSelf());
  EXPECT_EQ(Card(1).PTxt->Text(), "35%");
  // 7 of 20 items is 0.35, the same share as the text beside it.
  EXPECT_FLOAT_EQ(Card(1).PBar->FillAmount(), 0.35f);
  EXPECT_EQ(Card(1).BTxt->Text(), "انتخاب شده");
  EXPECT_EQ(Card(1).MainImage->sprite.bitmap, home::RoomList()[1].Mainimg.bitmap);
  EXPECT_EQ(Card(2).Titletxt->Text(), home::RoomName(2));
  EXPECT_TRUE(Card(2).LockIMG->ActiveSelf());
  EXPECT_FALSE(Card(2).Footer->ActiveSelf());

  Card(1).ChoseTheme();
  EXPECT_EQ(tabs_, (std::vector<int>{2})) << "the unfinished current room leads home";
  EXPECT_EQ(Markers().RoomView.get(), nullptr);
}

TEST_F(CatalogTest, ALockedRoomStaysInTheCatalogueAndSaysWhatUnlocksIt) {
  EXPECT_FALSE(Card(2).LockHint->GetObject().ActiveSelf());
  Card(2).ChoseTheme();
  EXPECT_TRUE(tabs_.empty()) << "no jump home";
  EXPECT_EQ(Markers().RoomView.get(), nullptr);
  ASSERT_TRUE(Card(2).LockHint->GetObject().ActiveSelf());
  EXPECT_NE(Card(2).LockHint->Text().find(home::RoomName(1)), std::string::npos)
      << "names the room to finish first: " << Card(2).LockHint->Text();
  catalogue_->SetActive(false);
  // A frame passes while the tab is hidden, so hiding and showing are seen as two separate
  // changes.
  H().StepFrames(1);
  catalogue_->SetActive(true);
  H().StepFrames(1);
  EXPECT_FALSE(Card(2).LockHint->GetObject().ActiveSelf()) << "gone when the tab is shown again";
}

TEST_F(CatalogTest, AFinishedRoomOpensAgainWithMarkersOnItsOwnItems) {
  OpenView();
  ASSERT_TRUE(Markers().RoomView);
  EXPECT_EQ(canvas_->LastChild(), &View()) << "the view is the home canvas's last child";
  EXPECT_EQ(View().GetComponent<engine::SortingGroup>()->sortingOrder, 50);
  EXPECT_FALSE(catalogue_->ActiveSelf());
  EXPECT_TRUE(LookShown(*View().FindChild("L_Floor"), 1)) << "rebuilt with the recorded looks";

  // One marker per style-able item of the viewed room, not of the current room behind it.
  const auto names = MarkerNames();
  // The viewed copy is asked for its style-able items; the marker count must equal that list, so
  // items with a single look get no marker.
  EXPECT_EQ(names.size(), View().GetComponent<home::Upgrade>()->AllUpgrades->size());
  for (const std::string& n : names) EXPECT_TRUE(n.starts_with("L_")) << n;
  engine::Object* floorMarker = Markers().GetObject().FindChild("L_Floor");
  // The marker must lie on the point's child, not on the point or the item itself. The position is
  // compared with a small tolerance because it is a float.
  const engine::Vec3 point = View().FindChild("L_Floor/ObjectiveIndicatorPoint")->Child(0)->GetTransform().Position();
  EXPECT_NEAR(floorMarker->GetTransform().Position().x, point.x, 0.01);
  EXPECT_NEAR(floorMarker->GetTransform().Position().y, point.y, 0.01);
  EXPECT_TRUE(Markers().CloseButton->ActiveSelf());
}

TEST_F(CatalogTest, AMarkerRestylesItsItemForFreeAndCloseTakesTheOpeningLookBack) {
  OpenView();
  Marker("L_Floor");
  ASSERT_TRUE(Chooser().GetObject().ActiveSelf());
  // An owned item is being restyled, so this isn't a first choice, and the chooser starts from
  // look 1, the one recorded in SetUp.
  EXPECT_FALSE(Chooser().isFirst);
  EXPECT_EQ(Chooser().LastUpgradeIndex, 1);
  EXPECT_FALSE(Markers().GetObject().ActiveSelf());
  TapLook(2);
  EXPECT_TRUE(Chooser().CloseButton->interactable);
  Chooser().CheckButton->Click();
  WaitForMarkers();
  engine::Object& floor = *View().FindChild("L_Floor");
  EXPECT_TRUE(LookShown(floor, 2));
  EXPECT_TRUE(LookHidden(floor, 1));
  EXPECT_EQ(Saved()["UpgradeData"]["L_Floor"], 2);
  // Neither gems nor the count of bought items may move: a restyle changes the recorded look and
  // nothing else.
  EXPECT_EQ(mode_->Gem, 100);
  EXPECT_EQ(mode_->Upgrade, 7);
  EXPECT_TRUE(LookHidden(Item("K_Wall"), 1)) << "the current room is left as it was";

  // L_Sofa was recorded with look 0. Look 1 is tapped and shown, then the close must bring 0 back
  // both on the room and in the save.
  Marker("L_Sofa");
  TapLook(1);
  Chooser().CloseButton->Click();
  EXPECT_FALSE(Chooser().CheckButton->interactable) << "the close switches confirm off at once";
  WaitForMarkers();
  engine::Object& sofa = *View().FindChild("L_Sofa");
  EXPECT_TRUE(LookShown(sofa, 0));
  EXPECT_TRUE(LookHidden(sofa, 1));
  EXPECT_EQ(Saved()["UpgradeData"]["L_Sofa"], 0);
}

TEST_F(CatalogTest, HiddenMarkersComeBackWhereTheyWereAndCloseLeavesForTheCatalogue) {
  OpenView();
  const auto before = MarkerNames();
  Markers().ShowHideIndies();
  H().StepFrames(1);
  EXPECT_FALSE(Markers().GetObject().ActiveSelf());
  Markers().ShowHideIndies();
  H().StepFrames(1);
  EXPECT_EQ(MarkerNames(), before);

  Markers().ShowHideIndies();  // hidden again, then closed
  H().StepFrames(1);
  // The handle is taken while the view exists and turns false once the object is destroyed, so it
  // can be tested after the close, when View() has no room to return.
  engine::Handle<engine::Object> view = &View();
  Markers().CloseIndicatorPanel();
  ASSERT_TRUE(H().StepUntil([&] { return !Markers().GetObject().ActiveSelf(); }, 300));
  H().StepFrames(1);
  EXPECT_FALSE(view) << "the room copy is gone";
  // A single entry also shows that opening the view asked for no tab of its own.
  EXPECT_EQ(tabs_, (std::vector<int>{1}));
  EXPECT_NE(room_->GetComponent<home::Upgrade>(), nullptr) << "the current room stays";
}

// The current room is complete: its card opens a copy of the very room the home shows.
class CompleteRoomCatalogTest : public CatalogTest {
 protected:
  // Calls RoomsTest::SetUp and skips CatalogTest's, which would make room K current. Here room 0
  // is current with its 21 items bought, L_Floor in look 0.
  void SetUp() override {
    RoomsTest::SetUp();
    Open(0, FirstItems(0, 21));
    catalogue_ = &screens_.catalogue->GetObject();
    catalogue_->SetActive(true);
    H().StepFrames(1);
  }
};

TEST_F(CompleteRoomCatalogTest, ALookChosenOnTheCopyShowsOnTheHomesRoomWhenTheViewCloses) {
  ASSERT_EQ(Card(0).PTxt->Text(), "100%");
  OpenView();
  ASSERT_TRUE(Markers().RoomView);
  // The view must be a second object; if it were the home's own room, the last checks would pass
  // without any look being carried over.
  ASSERT_NE(&View(), room_);
  Marker("L_Floor");
  TapLook(2);
  Chooser().CheckButton->Click();
  WaitForMarkers();
  ASSERT_EQ(Saved()["UpgradeData"]["L_Floor"], 2);
  Markers().CloseIndicatorPanel();
  ASSERT_TRUE(H().StepUntil([&] { return !Markers().GetObject().ActiveSelf(); }, 300));
  H().StepFrames(1);
  // Item finds the piece in the home's room, not in the copy that was restyled, so look 2 must
  // have been brought across and look 0 hidden.
  EXPECT_TRUE(LookShown(Item("L_Floor"), 2)) << "the home's room shows the new look";
  EXPECT_TRUE(LookHidden(Item("L_Floor"), 0));
}

}  // namespace
}  // namespace home_test
