#pragma once
// The home screen: the component on "MainPanel" under "DecorMainCanvas". It
// shows the current room, the level, gems, coins, hearts with the next-heart
// countdown, the star bar's count, the room button with its progress and
// upgrade badge, and the play button; it runs the first-play tutorial, the
// next-room unlock, the once-only rate prompt and the level-passed flow.
//
// Hooks, in order:
//   OnCreate      takes Instance; places a copy of the current room under the canvas
//   OnShow        (at creation and on every return home) badge, buttons on,
//                 labels, heart countdown, leftover effects removed, the
//                 level-passed flow or the rate check, room test, tutorials
//   OnFirstFrame  star bar catch-up, quit penalty, labels, home tune, the
//                 0.1 s heart tick, tutorials, room test, the offer chain
//
// The code is split by concern: decor_panel.cpp (lifecycle, services to the
// rest of the game), decor_panel_counters.cpp (labels and hearts),
// decor_panel_level_passed.cpp, decor_panel_rooms.cpp (badge, room test,
// unlock, tutorials) and decor_panel_popups.cpp (rate prompt, popups).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "home/rooms/decor_level.h"
#include "state/decor_panel_shared.h"
#include "home/rewards/home_rules.h"
#include "home/widgets/popups.h"
#include "state/audio_names.h"

namespace home {

inline constexpr const char* kMainPanel = "MainPanel";

// The five edge groups in the order the clips are played: top, bottom, footer, left, right.
enum class Edge { Top, Buttom, Footer, Left, Right };
inline constexpr std::array<const char*, 5> kEdgeAwayClips{"TopToUpgrade", "ButtomToUpgrade", "FooterToUpgrade",
                                                           "LeftToUpgrade", "RightToUpgrade"};
inline constexpr std::array<const char*, 5> kEdgeBackClips{"TopToUpgrade 2", "ButtomToUpgrade 2",
                                                           "FooterToUpgrade 2", "LeftToUpgrade 2",
                                                           "RightToUpgrade 2"};

// Sorting orders of the play and room buttons: normal, and above the tutorial panels.
inline constexpr int kButtonOrder = 60;
inline constexpr int kButtonOverTutorial = 121;
// Popups, reward boxes and the next-room panels draw above both, tutorial lift included.
inline constexpr int kPopupOrder = 125;

// Gives a popup copy a canvas of its own above the home screen's buttons,
// unless its template brings one.
void LiftPopup(engine::Object& popup);

class DecorPanel final : public engine::ComponentOf<DecorPanel>, public state::DecorPanelShared {
 public:
  static engine::Handle<DecorPanel> Instance;

  engine::Handle<engine::Object> UpgradePanel;  // the rooms code's upgrade panel
  engine::Handle<engine::Label> LevelText, GemText, CoinText;
  engine::Handle<engine::Object> GoToTripleBTN;  // carries its own canvas for sorting
  engine::Handle<engine::Object> RoomBTN;        // own canvas; child 3 carries the badge clip
  engine::Handle<engine::Object> MistryBoxBTN;   // where the level-passed coin lands; child 2 has a clip
  engine::Template NextLevelPanel;               // the level start panel
  engine::Handle<engine::Image> AwardProgressBar;
  engine::Handle<engine::Label> AwardText;
  engine::Handle<engine::Label> HeartCountText, HeartTimeText;
  engine::Handle<engine::Image> BTNprogress;
  engine::Handle<engine::Label> BTNprogressText, BTNCounterText, RoomBTNText;
  engine::Template HomeCoin;  // collectible of the level-passed flow
  engine::Template Explode;   // burst where that coin lands
  engine::Handle<engine::Object> PrizeExplode;
  engine::Handle<engine::Image> MainFormprofile;
  engine::Handle<engine::Label> ProfLevelText;
  engine::Handle<engine::Object> InfiniteIMG;
  engine::Handle<engine::Object> FirstEnterPanel;  // text at child 1 / child 0
  engine::Handle<engine::Object> FirstEnterTPanel;
  engine::Handle<engine::Object> FirstUpgradePanelTutorial;
  engine::Handle<engine::Object> CoinExplotion;
  engine::Handle<engine::Object> ButtonGlow;
  engine::Handle<engine::Label> CoinPrizeTXT;
  engine::Handle<engine::Object> UnlockDecorPanel;  // backdrop image; child 0 is the card
  engine::Handle<engine::Image> UnlockMainIMG;
  engine::Handle<engine::Label> UnlockTitle;
  engine::Handle<engine::Object> MainTop, MainButtom, MainLeft, MainRight, MainFooter;
  engine::Handle<engine::Object> UnlockPanel;
  // The rate popup; the settings and social code fills it. Empty: no prompt yet.
  engine::Template RatePanel;
  // Profile pictures by GameMode.ProfileIndex (the settings' list).
  std::vector<engine::Sprite> ProfileIMG;
  std::vector<DecorLevel> DecorSurface;
  bool isNewRoom = false;
  bool isEnabled = false;
  std::array<int, 98> Upgradescost = kUpgradescost;
  float timeToNextHeart = -1;
  std::array<int, 12> ProgressNum = kProgressNum;
  std::array<state::AudioNames, 2> BGSounds{state::AudioNames::Decor1, state::AudioNames::Decor2};

  // What the room in view tells the badge (the rooms code sets these; each
  // may be empty). RoomItemCount: the room's item count (default: the room
  // list's UpgradeCount). NextItemPrices(k): the gem prices actually charged
  // for the next k offered items (default: the badge table in whole-game order).
  std::function<int()> RoomItemCount;
  std::function<std::vector<int>(int)> NextItemPrices;

  // ---- offered to the whole game ------------------------------------------
  // Every button on an active object of the loaded scenes interactable or
  // not, except those on objects tagged "Packages".
  static void EnableDisableBTNS(bool Condition);
  void DoCoinParticle(int amount);
  void DoPrizeParticle();
  void CheckDecorUpgrades();
  void CheckForRate();
  // Plays the five slide-away (or come-back) clips on the edge groups.
  void PlayEdgeClips(bool slideAway);
  // A popup under "DecorMainCanvas" with every button off; ClosePopup
  // destroys that very popup and switches the buttons back on.
  engine::Object* OpenPopup(const engine::Template& popup);
  static void ClosePopup(engine::Object& popup);
  // The copy of the current room under the canvas (null before creation).
  [[nodiscard]] engine::Object* CurrentRoom() const { return currentRoom_.get(); }
  [[nodiscard]] int CurrentTarget() const;

  // ---- bound to buttons -----------------------------------------------------
  void GoToRoom();
  void GoToTripleScene();
  void FirstButton();
  void UnlockDecor();
  void CloseUnlockPanel();
  void AddGem();
  void AddCoin();

  static void RegisterOperations(engine::OperationTableOf<DecorPanel>& ops);

 private:
  void OnCreate() override;
  void OnShow() override;
  void OnFirstFrame() override;
  void OnHide() override;
  void OnDestroy() override;

  void ShowSteps();
  void RefreshStarBar();
  void RefreshCounters();
  void FillBTNprogress();
  void CheckTutorials();
  void MakeDecor();
  void TimerHeart();
  void PlayHomeTune();
  void RemoveLeftoverEffects();
  void PlaceRoom();
  [[nodiscard]] int RoomItems() const;
  [[nodiscard]] std::vector<int> OfferedPrices(int count) const;
  [[nodiscard]] std::string RoomName() const;
  engine::Routine CoinParticle(engine::Handle<engine::Object> g1);
  engine::Routine LevelPassed();
  engine::Routine FirstTutorial();
  engine::Routine Unlock();

  void CatchUpStarBar();

  engine::Handle<engine::Object> currentRoom_;
  bool unlocking_ = false;
  bool firstFrameDone_ = false;
  bool levelPassedPending_ = false;  // the flow started but has not handed the gold over yet
};

// The room view's return button.
class RoomPanel final : public engine::ComponentOf<RoomPanel> {
 public:
  engine::Handle<engine::Object> MainPanel, roomPanel, IndicatorPanel, UpgradePanel;
  void GoToMain();
};

// Marks objects in scene data; no fields, no behaviour.
class DecorInformation final : public engine::ComponentOf<DecorInformation> {};

}  // namespace home
