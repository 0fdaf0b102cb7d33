// The settings page and its profile popup, the typed name, the avatars and
// the profile-picture shop.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/rect_transform.h"
#include "engine/wall_clock.h"
#include "home/social/player_name.h"
#include "home/social/prof_shop_panel.h"
#include "home/social/setting.h"
#include "tests/home/shop_fixture.h"
#include "tests/state/saved_file.h"

namespace shop_test {
namespace {

using home::Setting;

// Checks the settings page, its profile popup, the avatar shop and the text helpers behind names
// and prices. BuildScreens makes the page and the shop tab, then points the tab and picture links
// at recorders, so a test can read what the screens asked of the home scene. The popup is a second
// Setting opened from the page, with its own fields but the same player state. RestartGame drops
// the world, loads the saved record and builds the screens anew, so references to a page, popup or
// shop taken before it must not be used afterwards.
class SettingsTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    BuildScreens();
  }
  void BuildScreens() {
    tabs_ = &World().CreateObject("Tabs");
    shopTabs_ = &World().CreateObject("ProfShopPanel");
    made_ = Build({.profShopTab = shopTabs_, .settingsParent = tabs_});
    // Set again at each build because the links are looked up by world, and a restart makes a new
    // one.
    home::Links(World()).ChooseTab = [this](int tab) { tabsChosen_.push_back(tab); };
    home::Links(World()).SetPicture = [this](const engine::Sprite& s) { picture_ = s; };
  }
  void RestartGame() {
    Restart();
    BuildScreens();
  }
  Setting& Page() { return *made_.settings; }
  engine::Object& PageObject() { return *made_.settingsPage; }
  float Knob(const engine::Handle<engine::Object>& knob) { return engine::RectOf(*knob).AnchoredPosition().x; }
  // Counts over the whole list of played clips, so a silent action shows as an unchanged number.
  int Clicks() {
    int n = 0;
    for (const std::string& clip : Played()) n += clip == "pause_touch";
    return n;
  }
  Setting& OpenPopup() {
    Page().Open();
    // The popup is looked up a frame after opening; what is returned is its own Setting, not the
    // page's.
    H().StepFrames(1);
    return *Popup()->GetComponent<Setting>();
  }

  engine::Object* tabs_ = nullptr;
  engine::Object* shopTabs_ = nullptr;
  home::ShopScreens made_;
  std::vector<int> tabsChosen_;
  engine::Sprite picture_;
};

TEST_F(SettingsTest, TurningSoundsOffClicksAndMovesTheKnobTurningThemOnIsSilent) {
  // The knob rests at 65 when a switch is on and at -65 when it is off.
  EXPECT_FLOAT_EQ(Knob(Page().SFXBTN), 65);
  Click(PageObject(), "Frame/MainBG/SFXRow/Track");
  EXPECT_FALSE(Mode().SFX);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(Page().SfxLine->ActiveSelf());
  H().StepSeconds(0.15);
  // Strictly between the two ends at 0.15 s shows that the knob slides instead of jumping; by 0.35
  // s it has arrived.
  EXPECT_GT(Knob(Page().SFXBTN), -65);
  EXPECT_LT(Knob(Page().SFXBTN), 65);
  H().StepSeconds(0.2);
  EXPECT_FLOAT_EQ(Knob(Page().SFXBTN), -65);
  Click(PageObject(), "Frame/MainBG/SFXRow/Track");
  EXPECT_TRUE(Mode().SFX);
  // Still the one click from switching off, so switching on added none.
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(Page().SfxLine->ActiveSelf());
}

TEST_F(SettingsTest, ThePageShowsTheSwitchesAsTheyAreEachTimeItIsShown) {
  H().StepFrames(1);
  ASSERT_FLOAT_EQ(Knob(Page().SFXBTN), 65);
  PageObject().SetActive(false);
  H().StepFrames(1);
  // Switched off elsewhere (the level's pause menu) while the page was away.
  Mode().SFX = false;
  // Written straight to the state, so the hidden page gets no press that would move its knobs.
  Mode().Music = false;
  Mode().Vibration = false;
  Mode().Saving();
  PageObject().SetActive(true);
  H().StepFrames(1);
  for (const auto* knob : {&Page().SFXBTN, &Page().MusicBTN, &Page().VibreBTN}) EXPECT_FLOAT_EQ(Knob(*knob), -65);
  EXPECT_TRUE(Page().SfxLine->ActiveSelf());
  EXPECT_TRUE(Page().MusicLine->ActiveSelf());
  EXPECT_TRUE(Page().VibrationLine->ActiveSelf());
  // A page that still believed sound was on would switch it off here, and the player's first press
  // would seem to do nothing.
  Click(PageObject(), "Frame/MainBG/SFXRow/Track");
  EXPECT_TRUE(Mode().SFX) << "the first press turns sound on";
  H().StepSeconds(0.4);
  EXPECT_FLOAT_EQ(Knob(Page().SFXBTN), 65) << "and the knob shows it";
  EXPECT_FALSE(Page().SfxLine->ActiveSelf());
}

TEST_F(SettingsTest, MusicStopsAndComesBackWithAHomeTuneTwoSecondsLater) {
  engine::AudioSource* music = state::AudioController::Instance->audioSourceOnLoop.get();
  ASSERT_NE(music, nullptr);
  Click(PageObject(), "Frame/MainBG/MusicRow/Track");
  EXPECT_FALSE(Mode().Music);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_TRUE(Page().MusicLine->ActiveSelf());
  Click(PageObject(), "Frame/MainBG/MusicRow/Track");
  EXPECT_TRUE(Mode().Music);
  H().StepSeconds(1.5);
  EXPECT_FALSE(music->IsPlaying());
  // Brings the wait to 2.5 seconds, past the two-second delay; at 1.5 the music had to be silent
  // still.
  H().StepSeconds(1);
  EXPECT_TRUE(music->IsPlaying());
  ASSERT_NE(music->Clip(), nullptr);
  // Either home tune may be picked, so both names are accepted.
  EXPECT_TRUE(music->Clip()->name == "Decor1" || music->Clip()->name == "Decor2") << music->Clip()->name;
}

TEST_F(SettingsTest, TheSwitchesReachTheServicesAndAreKeptAfterARestart) {
  Click(PageObject(), "Frame/MainBG/VibrationRow/Track");
  EXPECT_FALSE(Mode().Vibration);
  EXPECT_TRUE(calls_.vibrations.empty());
  Click(PageObject(), "Frame/MainBG/VibrationRow/Track");
  EXPECT_EQ(calls_.vibrations.size(), 1u) << "switching vibration on is felt";
  // A third tap leaves vibration off, so all three switches are off when the game restarts.
  Click(PageObject(), "Frame/MainBG/VibrationRow/Track");
  Click(PageObject(), "Frame/MainBG/SFXRow/Track");
  Click(PageObject(), "Frame/MainBG/MusicRow/Track");
  RestartGame();
  EXPECT_FALSE(Mode().SFX);
  EXPECT_FALSE(Mode().Music);
  EXPECT_FALSE(Mode().Vibration);
  for (const auto* knob : {&Page().SFXBTN, &Page().MusicBTN, &Page().VibreBTN}) EXPECT_FLOAT_EQ(Knob(*knob), -65);
  for (const auto* line : {&Page().SfxLine, &Page().MusicLine, &Page().VibrationLine})
    EXPECT_TRUE((*line)->ActiveSelf());
  // Compared before and after, since the list may already hold clips from earlier in the test.
  const size_t before = Played().size();
  state::AudioController::Instance->PlayButtonSound(state::AudioNames::pause_touch);
  EXPECT_EQ(Played().size(), before) << "sounds stay off";
}

// Each switch is in the save file as soon as it is tapped, off and on again.
struct Switch {
  // The switch's name in the save file, also printed as the case's name.
  const char* key;
  const char* track;
};
void PrintTo(const Switch& s, std::ostream* os) { *os << s.key; }
class SettingsSwitchTest : public SettingsTest, public ::testing::WithParamInterface<Switch> {};

TEST_P(SettingsSwitchTest, EachTapIsSavedAtOnce) {
  // The record is fetched again after each tap, with no frame stepped and no save asked for by the
  // test, so the tap itself must have written it.
  ASSERT_EQ(state_test::SavedRecord()[GetParam().key], true);
  Click(PageObject(), GetParam().track);
  EXPECT_EQ(state_test::SavedRecord()[GetParam().key], false);
  Click(PageObject(), GetParam().track);
  EXPECT_EQ(state_test::SavedRecord()[GetParam().key], true);
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsSwitchTest,
                         ::testing::Values(Switch{"SFX", "Frame/MainBG/SFXRow/Track"},
                                           Switch{"Music", "Frame/MainBG/MusicRow/Track"},
                                           Switch{"Vibration", "Frame/MainBG/VibrationRow/Track"}));

// ---- the name -----------------------------------------------------------

struct Typed {
  const char* name;
  std::string typed, kept;
};
void PrintTo(const Typed& t, std::ostream* os) { *os << t.name; }
class NameTest : public ::testing::TestWithParam<Typed> {};

// CleanName works on plain text, so these cases need no scene.
TEST_P(NameTest, ATypedNameKeepsItsTextAndLosesWhatCouldBreakTheSaveOrTheLayout) {
  EXPECT_EQ(home::CleanName(GetParam().typed), GetParam().kept);
}

// Control characters, direction overrides and broken bytes are dropped, while marks and emoji
// stay. The limit is twenty code points, not bytes: the Persian letters take two bytes each and
// twenty of them are still kept. The cut never splits what is seen as one character: 19 letters
// plus a letter with a separate mark make 21, so the letter goes along with its mark.
INSTANTIATE_TEST_SUITE_P(
    Names, NameTest,
    ::testing::Values(Typed{"Latin", "Ali", "Ali"}, Typed{"Persian", "سارا", "سارا"},
                      Typed{"controls", std::string("a\x01\tb\n\r\x7f") + "\xc2\x85" + "c", "abc"},
                      Typed{"bidi overrides", "\u202Eabc\u202C\u2067x\u2069", "abcx"},
                      Typed{"marks and emoji stay", "\u200F\U0001F600ok", "\u200F\U0001F600ok"},
                      Typed{"broken UTF-8", "a\xff\xc3" "b\xe2\x82", "ab"},
                      Typed{"cut to twenty", std::string(30, 'x'), std::string(20, 'x')},
                      Typed{"cut by characters", "ششششششششششششششششششششش", "شششششششششششششششششششش"},
                      // 17 letters and a family of four (seven code points): the
                      // family would not fit whole, so it goes whole.
                      Typed{"cut before an emoji family",
                            std::string(17, 'a') + "👨‍👩‍👧‍👦",
                            std::string(17, 'a')},
                      Typed{"cut keeps a letter with its mark", std::string(19, 'a') + "é", std::string(19, 'a')},
                      Typed{"an emoji family that fits stays whole",
                            "Ali 👨‍👩‍👧",
                            "Ali 👨‍👩‍👧"}));

struct Blank {
  const char* name;
  std::string text;
  // True when no character of the text would be visible on a label.
  bool blank;
};
void PrintTo(const Blank& b, std::ostream* os) { *os << b.name; }
class BlankNameTest : public ::testing::TestWithParam<Blank> {};

TEST_P(BlankNameTest, ANameThatWouldShowNothingIsBlank) {
  EXPECT_EQ(home::IsBlank(GetParam().text), GetParam().blank);
}

// Zero-width and wide spaces count as blank along with the plain ones, so a check for ordinary
// spaces alone would not do. One visible character among them is enough to make the name usable.
INSTANTIATE_TEST_SUITE_P(
    Names, BlankNameTest,
    ::testing::Values(Blank{"empty", "", true}, Blank{"spaces", "   ", true},
                      Blank{"no-break space", "  ", true}, Blank{"zero-width space", "​", true},
                      Blank{"zero-width non-joiner", "‌‌", true}, Blank{"ideographic space", "　", true},
                      Blank{"tab", "	 ", true}, Blank{"all of them", "  ​‌　	", true},
                      Blank{"a letter among them", "​ x　", false}, Blank{"Persian", "نام", false},
                      Blank{"an emoji", "😀", false}));

TEST_F(SettingsTest, ANameIsStoredWhenThePageIsLeftButABlankOneKeepsTheOld) {
  // The trailing control character is filtered as the text is set, so the label and the field both
  // show the cleaned name.
  Page().nameInputField->SetText("Mina\x07");
  EXPECT_EQ(Page().SetName->Text(), "Mina");
  EXPECT_EQ(Page().nameInputField->Text(), "Mina");
  // Hiding the parent counts as leaving the page, and that is when the name is stored.
  tabs_->SetActive(false);
  EXPECT_EQ(Mode().UserName, "Mina");
  tabs_->SetActive(true);
  Page().nameInputField->SetText("   ");
  tabs_->SetActive(false);
  EXPECT_EQ(Mode().UserName, "Mina");
  RestartGame();
  EXPECT_EQ(Mode().UserName, "Mina");
  EXPECT_EQ(Page().nameInputField->Text(), "Mina");
}

TEST_F(SettingsTest, ANameStoredUnfilteredIsShownFilteredAndEveryNameLabelFitsItsBox) {
  // A right-to-left override would show "abc 123" as "321 cba"; sixty
  // letters would run off the popup.
  Mode().UserName = "\u202Eabc 123" + std::string(60, 'W');
  // Puts the raw name in the save file, past the filter that the input field applies.
  Mode().Saving();
  Page().nameInputField->SetTextWithoutNotify("");  // leaving the page keeps the stored name
  RestartGame();
  H().StepFrames(1);
  // The override is dropped and takes no place in the limit: "abc 123" is 7 characters, which
  // leaves room for 13 of the sixty letters.
  const std::string shown = "abc 123" + std::string(13, 'W');
  EXPECT_EQ(Page().SetName->Text(), shown);
  EXPECT_EQ(Page().nameInputField->Text(), shown);
  Setting& popup = OpenPopup();
  EXPECT_EQ(popup.ProfName->Text(), shown);
  // Twenty W and three of the widest ligature, on every label that shows a name.
  for (const std::string& name : {std::string(20, 'W'), std::string("\uFDFD\uFDFD\uFDFD")}) {
    SCOPED_TRACE(name);
    Page().nameInputField->SetText(name);
    Page().GoToProfile();
    popup.nameInputField->SetText(name);
    for (engine::Label* label : {Page().SetName.get(), Page().ProfName.get(), Page().nameInputField->textComponent.get(),
                                 popup.SetName.get(), popup.ProfName.get()}) {
      ASSERT_NE(label, nullptr);
      SCOPED_TRACE(label->GetObject().Name());
      // The text is measured at once, without waiting for a frame, and must not be wider than the
      // label's own box.
      EXPECT_LE(label->ForceMeshUpdate().width, engine::RectOf(label->GetObject()).LocalRect().width);
    }
    Page().Close(false);
  }
}

TEST_F(SettingsTest, ThePopupStoresEvenABlankNameAndClosesOnlyItself) {
  // This sibling lies below the popup and the offer made later lies above it, so closing by
  // position instead of by identity would remove the wrong object.
  engine::Object& room = World().CreateObject("RoomCopy", &Canvas());
  // A button under the main panel, to see the popup switch the buttons there off and its closing
  // switch them on again.
  engine::Button& play = World().CreateObject("PlayBTN", &Main()).AddComponent<engine::Button>();
  Setting& popup = OpenPopup();
  EXPECT_TRUE(popup.isPanel);
  EXPECT_FALSE(play.interactable);
  EXPECT_EQ(Text(*Popup(), "Frame/TitleTXT"), "پروفایل");
  // Another popup opens above it before it is closed.
  engine::Object& offer = World().CreateObject("Offer", &Canvas());
  H().StepFrames(1);
  popup.nameInputField->SetText("");
  popup.Close(true);
  H().StepFrames(2);
  // Unlike the page, which keeps the old name when the new one is blank, the popup stores the
  // empty text.
  EXPECT_EQ(Mode().UserName, "");
  EXPECT_FALSE(offer.IsDestroyed());
  EXPECT_FALSE(room.IsDestroyed());
  EXPECT_EQ(Canvas().ChildCount(), 3u) << "main panel, room and the other popup";
  EXPECT_TRUE(play.interactable);
  // The sprite starts out empty, so a value here means that closing the popup called the picture
  // link.
  EXPECT_TRUE(picture_) << "the home screen's picture is set";
}

TEST_F(SettingsTest, ALockedAvatarLeadsToTheProfileShopAFreeOneIsChosen) {
  Setting& popup = OpenPopup();
  popup.GhangeProfile(1);
  EXPECT_EQ(Mode().ProfileIndex, 1);
  // The second child marks the chosen avatar, and it must move from the old button to the new one.
  EXPECT_TRUE(popup.ProfBTN[1]->Child(1)->ActiveSelf());
  EXPECT_FALSE(popup.ProfBTN[0]->Child(1)->ActiveSelf());
  EXPECT_TRUE(tabsChosen_.empty());
  popup.GhangeProfile(5);
  H().StepFrames(1);
  EXPECT_EQ(Popup(), nullptr) << "the popup closed";
  // Exactly one request, for the profile shop's tab; the choice made before stays as it was.
  EXPECT_EQ(tabsChosen_, std::vector<int>{3});
  EXPECT_EQ(Mode().ProfileIndex, 1);
  Page().GhangeProfile(99);  // no such button: nothing
  EXPECT_EQ(Mode().ProfileIndex, 1);
}

TEST_F(SettingsTest, ABoughtAvatarIsUnlockedOnTheProfilePage) {
  auto& shop = *made_.profShopTab->GetComponent<home::ProfShopPanel>();
  // One gem short of the price: neither the gems nor the list of owned avatars may change.
  Mode().Gem = 4;
  shop.ByProf(2);  // costs 5
  EXPECT_EQ(Mode().Gem, 4);
  EXPECT_TRUE(Mode().ProfsIndexes->empty());
  // Exactly the price is enough and leaves zero.
  Mode().Gem = 5;
  shop.ByProf(2);
  EXPECT_EQ(Mode().Gem, 0);
  EXPECT_EQ(*Mode().ProfsIndexes, std::vector<int>{2});
  EXPECT_EQ(shop.GemText->Text(), "0");
  engine::Object& avatar = *shop.ProfsOG[2];
  // A bought card hides its first two children and shows the third.
  EXPECT_FALSE(avatar.Child(0)->ActiveSelf());
  EXPECT_FALSE(avatar.Child(1)->ActiveSelf());
  EXPECT_TRUE(avatar.Child(2)->ActiveSelf());
  EXPECT_TRUE(avatar.GetComponent<engine::Button>()->interactable) << "an owned avatar's card chooses it";
  // Indexes outside the list on either side are ignored, so the list still holds one avatar.
  shop.ByProf(-1);
  shop.ByProf(99);
  EXPECT_EQ(Mode().ProfsIndexes->size(), 1u);
  EXPECT_EQ(Mode().ProfileIndex, 0) << "buying does not choose";

  Page().GoToProfile();
  // Here the third child works the other way round from the shop's: it is hidden once the avatar
  // is owned.
  EXPECT_FALSE(Page().ProfsOG[2]->Child(2)->ActiveSelf());
  Page().GhangeProfile(2);
  EXPECT_EQ(Mode().ProfileIndex, 2);
  RestartGame();
  EXPECT_EQ(*Mode().ProfsIndexes, std::vector<int>{2});
  EXPECT_EQ(Mode().ProfileIndex, 2);
  // Fetched again because the earlier shop went away with the old world.
  auto& again = *made_.profShopTab->GetComponent<home::ProfShopPanel>();
  EXPECT_TRUE(again.ProfsOG[2]->Child(2)->ActiveSelf()) << "shown as bought after a restart";
}

// Latin, Persian and Arabic digits are all read, and text after the number is ignored. A label
// without digits gives 0, and a number too large for an int stops at 2147483647 instead of
// wrapping round.
TEST(PriceLabels, ThePriceIsTheNumberTheLabelShows) {
  EXPECT_EQ(home::ParsePrice("5"), 5);
  EXPECT_EQ(home::ParsePrice("۱۲"), 12);
  EXPECT_EQ(home::ParsePrice("٣٠ الماس"), 30);
  EXPECT_EQ(home::ParsePrice("بدون"), 0);
  EXPECT_EQ(home::ParsePrice("99999999999999"), 2147483647);
}

TEST_F(SettingsTest, UnlimitedHeartsEndingOnTheProfileShopShowFullHeartsAndAreSaved) {
  auto& shop = *made_.profShopTab->GetComponent<home::ProfShopPanel>();
  Mode().isInfinteHeart = true;
  // One second of unlimited hearts, so the two-second advance below is past its end.
  Mode().InfinteHeartDuration = 1;
  Mode().InfiniteHeartTime = engine::WallClock::Now();
  Mode().HeartCount = 5;
  Mode().Saving();
  ASSERT_EQ(state_test::SavedRecord()["isInfinteHeart"], true);
  // The timer is run by hand, so the test decides which moments of the wall clock it sees.
  shop.TimerHeart();
  EXPECT_TRUE(shop.hearts.InfiniteIMG->ActiveSelf());
  EXPECT_FALSE(shop.hearts.HeartCountText->GetObject().ActiveSelf());
  engine::WallClock::Advance(2);
  shop.TimerHeart();
  // Once the time is up the infinity picture gives way to the count, with the word for full in
  // place of a countdown.
  EXPECT_EQ(shop.hearts.HeartTimeText->Text(), "کامل");
  EXPECT_EQ(shop.hearts.HeartCountText->Text(), "5");
  EXPECT_TRUE(shop.hearts.HeartCountText->GetObject().ActiveSelf());
  // The file, not a restart: the restarted shop's own show would end them again.
  const nlohmann::json saved = state_test::SavedRecord();
  EXPECT_EQ(saved["isInfinteHeart"], false);
  EXPECT_EQ(saved["InfinteHeartDuration"], 0);
  EXPECT_EQ(saved["HeartCount"], 5);
  // The start time is cleared as well, and an unset time is written as null.
  EXPECT_TRUE(saved["InfiniteHeartTime"].is_null()) << saved["InfiniteHeartTime"];
  RestartGame();
  EXPECT_FALSE(Mode().isInfinteHeart);
}

TEST_F(SettingsTest, AnOwnedAvatarIsNotSoldTwice) {
  auto& shop = *made_.profShopTab->GetComponent<home::ProfShopPanel>();
  Mode().Gem = 12;
  shop.ByProf(2);  // costs 5
  shop.ByProf(2);
  // 12 - 5 = 7: the second call takes nothing, where a second sale would leave 2.
  EXPECT_EQ(Mode().Gem, 7);
  EXPECT_EQ(*Mode().ProfsIndexes, std::vector<int>{2});
  // The file must agree with the state in memory, so that a restart brings back neither the spent
  // gems nor a second entry.
  const nlohmann::json saved = state_test::SavedRecord();
  EXPECT_EQ(saved["Gem"], 7);
  EXPECT_EQ(saved["ProfsIndexes"], nlohmann::json::array({2}));
}

}  // namespace
}  // namespace shop_test
