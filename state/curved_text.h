#pragma once
// Bends a label's characters along a circular arch, highest in the middle:
// each character is moved onto the arc of radius flatnessThreshold / curve
// and turned to follow it. Works on the label's quads just before they are
// drawn, on every layout pass.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/label.h"
#include "engine/typesetter.h"

namespace state {

class CurvedText final : public engine::ComponentOf<CurvedText> {
 public:
  CurvedText() = default;
  CurvedText(const CurvedText& other);

  engine::Handle<engine::Label> textComponent;
  float curve = 30;
  float flatnessThreshold = 4000;
  engine::TextLayout* textInfo = nullptr;  // the quads of the pass in progress
  float radius = 0;
  bool isUpdating = false;

  // The label's before-draw hook; re-entry from the forced update is ignored.
  void ModifyTextGeometry(engine::TextLayout& layout);
  // Moves the quads of textInfo onto the arc.
  void UpdateTextCurve();

 private:
  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;
  void Unsubscribe();

  int hook_ = 0;
  engine::Handle<engine::Label> hooked_;
};

}  // namespace state
