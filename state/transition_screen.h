#pragma once
// The full-screen cover that hides every scene switch. One sequence:
//   show the cover and play "TransitionScreen_In"; wait one cover-clip
//   length; run OnCover; wait for the go-ahead; hold 1 s; play
//   "TransitionScreen_Out" and wait one cover-clip length again; run
//   OnComplete; hide the cover.
// The sequence never waits for the scene work OnCover starts: every switch
// gives the go-ahead at once.
#include <functional>
#include <string>

#include "engine/clip_player.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/routine.h"

namespace state {

// The cover's canvas: above every panel of every scene.
inline constexpr int kCoverSortingOrder = 30000;

class TransitionScreen final : public engine::ComponentOf<TransitionScreen> {
 public:
  using Callback = std::function<void()>;
  // The cover; false until one has started (a second one destroys itself).
  static engine::Handle<TransitionScreen> instance;

  engine::Handle<engine::ClipPlayer> anim;        // holds the two clips
  engine::Handle<engine::Object> coverGraphic;    // the full-screen rectangle
  engine::Handle<engine::RectTransform> selfRect;
  bool canContinue = false;
  std::string animName_Cover = "TransitionScreen_In";
  std::string animName_Uncover = "TransitionScreen_Out";
  float animWait = -1;  // seconds of the cover clip; below 0 until prepared

  [[nodiscard]] float screenWidth() const;
  [[nodiscard]] float screenHeight() const;

  // Runs the sequence on the cover; without one both callbacks run at once.
  static void DoTransition(Callback OnCover, Callback OnComplete);
  // The go-ahead for the running sequence; nothing without a cover.
  static void ContinueTransition();
  // True while a sequence runs on the cover.
  [[nodiscard]] static bool IsTransiting();

  void _ContinueTransition() { canContinue = true; }
  void _Transit(Callback OnCover, Callback OnComplete);
  // Takes its rectangle, hides the cover, fits it to the screen, measures the clip.
  void Init();
  void CalculateCoverSize();

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  engine::Routine Sequence(Callback OnCover, Callback OnComplete);
  engine::Routine PrepareAtFrameEnd();
  void ShowCover(bool show);

  int running_ = 0;
};

// Creates the cover object "TransitionScreen" under `parent` (a root when
// null): its own canvas above every other, a black rectangle and the two
// clips that fade it in and out over `clipSeconds`.
TransitionScreen& CreateTransitionScreen(engine::World& world, engine::Object* parent = nullptr,
                                         float clipSeconds = 0.4f);

}  // namespace state
