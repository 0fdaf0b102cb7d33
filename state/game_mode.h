#pragma once
// The player state: every field the game remembers about the player, plus
// the run-time flags that gate a level. Parts of the game read and write the
// fields directly and call Saving() after each change. Lives in the start-up
// scene and survives every scene load.
//
// Hooks: OnCreate makes it the Instance (when none is) and keeps it across
// scene loads; OnFirstFrame loads the save record into the fields and sets
// 60 frames a second.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/wall_clock.h"
#include "engine/world.h"
#include "state/save_data.h"

namespace state {

class GameMode final : public engine::ComponentOf<GameMode> {
 public:
  // The player-state object; false until one has been created.
  static engine::Handle<GameMode> Instance;

  // Loss panels of a level (scene data).
  engine::Template LosingPanel;
  engine::Handle<engine::Object> GameOverMenu;
  engine::Template GameOverPanel;
  std::shared_ptr<engine::Material> GrayMateril = engine::Material::Create(engine::Shading::Grey, "Gray");

  // Run-time flags, never saved.
  bool isGamePaused = false;
  bool isComboPaused = false;
  bool isTouchDisable = false;
  bool isInTripleSc = false;

  std::string UserName = "نام";
  int Level = 0;
  int TempLevel = 0;
  bool IsTempPassed = true;
  int DecorSurface = 0;
  bool SFX = true;
  bool Music = true;
  bool Vibration = true;
  int Magnet = 4;
  bool isFirstMagnet = false;
  int MagicWood = 4;
  bool isFirstMagicWood = false;
  int Freeze = 4;
  bool isFirstFreeze = false;
  int Shuffle = 4;
  bool isFirstShuffle = false;
  int RichedBoxes = 0;
  int RichedCubeBoxes = 0;
  float comboFillAmount = 0.0f;
  int Gold = 0;
  int Cube = 0;
  int Coin = 0;
  int HeartCount = 5;
  engine::DateTime HeartTime = engine::WallClock::Now();
  int LastHeartNeed = 5;
  bool isLastHeartNeed = false;
  int Upgrade = 0;
  int UPGcount = 3;
  UpgradeMapRef UpgradeData = std::make_shared<UpgradeMap>();
  int Gem = 0;
  bool isExtraMagnet = false;
  int ExtraMagnetC = 2;
  float ExtraMagnetDuration = 900.0f;
  OptionalDateTime ExtraMagnetTime;
  bool isExtraTime = false;
  int ExtraTimeC = 2;
  float ExtraTimeDuration = 900.0f;
  OptionalDateTime ExtratimerTime;
  bool isExtraStar = false;
  int ExtraStarC = 2;
  float ExtraStarDuration = 300.0f;  // never saved
  OptionalDateTime ExtraStarTime;
  bool isFirstExtraMagnet = false;
  bool isFirstExtraTime = false;
  bool isFirstExtraStar = false;
  bool isInfinteHeart = false;
  float InfinteHeartDuration = 0.0f;
  OptionalDateTime InfiniteHeartTime;
  int ProfileIndex = 0;
  int DecorProgressIndex = 0;
  bool HasFiredNotificationAtOnePM = false;
  bool isInviteGot = false;
  bool isFirstInviteSat = false;
  engine::DateTime InviteTime = engine::WallClock::Now();
  bool isFortuneWhGot = false;
  bool isFirstFortuneWhSat = false;
  engine::DateTime FortuneWhTime = engine::WallClock::Now();
  IntListRef ProfsIndexes = std::make_shared<std::vector<int>>();
  bool isRated = false;
  bool isQuit = false;
  bool isInitPackShown = false;
  engine::DateTime InitPackLastTime = engine::WallClock::Now();
  int RowPacksIndex = 0;
  engine::DateTime RowPackLastTime = engine::WallClock::Now();
  int LevelPacksIndex = 0;
  bool IsTutorialEnd = false;
  int FirstTimeShownLevel = 0;
  bool AdsShown = false;

  // The record mirrored by Saving and Loading; set once, on the first frame.
  std::shared_ptr<SaveData> GameData;

  // Copies every saved field into GameData (the collections by reference)
  // and hands the record to the save writer, returning at once; a failed
  // store is logged by the save code, play goes on.
  void Saving();
  // Copies GameData into the fields; called once, at start-up.
  void Loading();

  // ---- the level's booster buttons and loss panels (game_mode_buttons.cpp)
  // Switches every active button tagged `tag` off or on with its badges, and
  // the pause button; switching on while the freeze runs keeps the level paused.
  void DisableButtonsWithTag(const std::string& tag, bool EnableDisable);
  // Sets one booster button's lock, count and buy badges from the level and the count owned.
  void CheckButtons(engine::Object& button, int NeededLevel, int Type);
  // Pauses the level and opens the time-out panel showing `GoldTXT`; at most one at a time.
  void GameOver(const std::string& GoldTXT);
  // Pauses the level and opens the board-full panel unless it is open already.
  void NoEmptyGameOver();
  // Pause the level, open the time-out panel and stop game time; nothing calls them.
  void GamePause();
  void GamePassed();

  static void RegisterOperations(engine::OperationTableOf<GameMode>& ops);

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  engine::Object* AddPanel(const engine::Template& panel);
  void OpenPanel(engine::Object& panel);

  engine::Handle<engine::Object> timeOutPanel_;  // the time-out panel while it is open
};

}  // namespace state
