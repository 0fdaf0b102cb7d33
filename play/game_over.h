#pragma once
// GameOver: the component of every loss panel (time-out, board full, the
// final game-over panel) and of the no-heart panel, in both scenes. It sells
// a continue or a heart for coins, retries, goes home or to the shop, opens
// the game-over offer, and starts the timed extras handed to a no-heart panel.
//
// Every button of these panels acts once (see engine/panel_root.h); a
// continue without the coins opens the offer and the panel takes taps again
// once the offer is gone. Hooks: OnShow fills the coin and title labels.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/label.h"
#include "engine/object.h"
#include "engine/world.h"
#include "play/shuffle_option.h"

namespace play {

inline constexpr int kTimeOutContinuePrice = 120;
inline constexpr float kTimeOutContinueSeconds = 80.0f;
inline constexpr int kBoardFullContinuePrice = 80;
inline constexpr int kHeartPrice = 100;

class GameOver final : public engine::ComponentOf<GameOver> {
 public:
  engine::Template GameOverPanel;      // the final game-over panel
  engine::Template NoHeartPanel;
  engine::Template GameOverPackPanel;  // the game-over offer
  engine::Template ShuffleOBJ;         // the shuffle booster, run by the board-full continue
  // The shuffle booster's template that the loss panels take as ShuffleOBJ.
  inline static engine::Template ShuffleBooster = MakeShuffleTemplate();
  // The shop's game-over offer, set by the home scene; a plain one until then.
  inline static engine::Template ShopGameOverOffer;
  engine::Handle<engine::Label> CoinText;  // optional
  engine::Handle<engine::Label> Titletxt;  // optional
  engine::Handle<engine::Object> GameOverMenu;
  // Timed extras chosen while no heart was left, started once a heart is bought.
  bool isExtraMagnet = false;
  bool isExtraTimer = false;
  bool isExtraStar = false;

  void ResetButton();
  void LosingTimeButton();
  void resumeNoExtra();
  void NoEmptyGameOver();
  void OpenGameoverPack(bool IsButton);
  void OpenGameoverPack2(bool IsButton);
  void leaveToDecor(bool isGotoShop);
  void AddHeart();
  void LosingTime();
  void registration();

  static void RegisterOperations(engine::OperationTableOf<GameOver>& ops);

 private:
  void OnShow() override;
  void OpenOffer(bool leaveToDecor);
  void Close();
};

}  // namespace play
