#pragma once
// A one-line text field: shows its text in a label, takes typed text while
// it is the selected object, and tells listeners of every change.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/label.h"

namespace engine {

class TextInput : public ComponentOf<TextInput> {
 public:
  using Listener = std::function<void(const std::string&)>;

  TextInput() = default;
  // A copy shows the same text; listeners belong to the original's wiring.
  TextInput(const TextInput& o)
      : ComponentOf<TextInput>(o), textComponent(o.textComponent), placeholder(o.placeholder),
        characterLimit(o.characterLimit), text_(o.text_) {}

  Handle<Label> textComponent;  // shows the text
  Handle<Label> placeholder;    // shown while the text is empty
  size_t characterLimit = 0;    // in characters; 0 is no limit

  [[nodiscard]] const std::string& Text() const { return text_; }
  // Sets the text (cut to the limit) and tells the listeners when it changed.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  void AddChangeListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllChangeListeners() { listeners_.clear(); }
  // True while the field is the event system's selected object.
  [[nodiscard]] bool IsFocused() const;

 private:
  void OnShow() override { Refresh(); }
  void OnFrame() override;
  void Refresh();
  [[nodiscard]] std::string Limited(std::string text) const;
  std::string text_;
  std::vector<Listener> listeners_;
};

}  // namespace engine
