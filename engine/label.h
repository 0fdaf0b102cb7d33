#pragma once
// A text label: Persian or Latin text laid out in the object's rectangle and
// drawn as glyph quads. Before-draw hooks may move the quads' corners (text
// bent along an arc); they run on every layout pass.
#include <functional>
#include <string>
#include <vector>

#include "engine/graphic.h"
#include "engine/typesetter.h"

namespace engine {

class Label : public ComponentOf<Label, Graphic> {
 public:
  using BeforeDraw = std::function<void(TextLayout&)>;

  Label() { raycastTarget = false; }
  Label(const Label& other);

  [[nodiscard]] const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // Size (pixels per em at the reference canvas), bold, alignment, wrap. The colour is the graphic's.
  [[nodiscard]] const TextStyle& Style() const { return style_; }
  TextStyle& EditStyle();
  void SetFontSize(float size) { EditStyle().size = size; }
  // A one-line text wider than the box is drawn smaller, down to `minSize`,
  // and past that cut at a character boundary and ended with "…"; 0 turns
  // fitting off. The text itself is kept whole.
  void SetFit(float minSize);
  [[nodiscard]] float FitMinSize() const { return fitMin_; }

  // Subscribes a hook; the id removes it. Hooks run in the order added.
  int AddBeforeDraw(BeforeDraw hook);
  void RemoveBeforeDraw(int id);

  // Lays the text out now (when anything changed) and runs the hooks; the
  // quads as they will be drawn. A hook that calls this again gets the
  // current quads without a new pass.
  const TextLayout& ForceMeshUpdate();
  // The quads of the last pass.
  [[nodiscard]] const TextLayout& Drawn() const { return drawn_; }

  void Draw(Painter& painter, const DrawContext& context) override;

 private:
  [[nodiscard]] bool LayoutStale(const Rect& box) const;
  // Lays the text out in `box` (pixels), shrunk and cut to fit when asked.
  TextLayout LayoutFitted(Typesetter& ts, TextStyle style, const Rect& box) const;

  std::string text_;
  TextStyle style_;
  TextLayout laid_;   // as the typesetter made it
  TextLayout drawn_;  // after the hooks
  Rect laidBox_{};
  float pixelScale_ = 1;  // device pixels per canvas unit of the last draw
  float fitMin_ = 0;
  bool dirty_ = true;
  bool inPass_ = false;
  struct Hook {
    int id;
    BeforeDraw fn;
  };
  std::vector<Hook> hooks_;
  int nextHook_ = 1;
};

}  // namespace engine
