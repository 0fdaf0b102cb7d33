/*
 * Keeps the stored text within its character limit and mirrors it to the label and placeholder.
 * Typed input is gathered into one new string and goes through the same path as SetText, so limit,
 * display and listeners follow in that order.
 */
#include "engine/text_input.h"

#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/world.h"

namespace engine {

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Removes the last whole UTF-8 character.
void EraseLast(std::string& s) {
  while (!s.empty() && IsContinuation(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

// Counts the bytes that start a character: an accented letter stored as C3 A9 adds 1, not 2.
size_t CountCharacters(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += !IsContinuation(c);
  return n;
}
}  // namespace

std::string TextInput::Limited(std::string text) const {
  if (characterLimit == 0) return text;
  while (CountCharacters(text) > characterLimit) EraseLast(text);
  return text;
}

void TextInput::SetText(std::string text) {
  text = Limited(std::move(text));
  if (text == text_) return;
  text_ = std::move(text);
  Refresh();
  // A listener may add or clear listeners while running, so the loop walks a copy.
  const auto listeners = listeners_;
  for (const auto& l : listeners) l(text_);
}

void TextInput::SetTextWithoutNotify(std::string text) {
  text_ = Limited(std::move(text));
  Refresh();
}

bool TextInput::IsFocused() const {
  return GetWorld().Service<EventSystem>().CurrentSelected() == &GetObject();
}

void TextInput::Refresh() {
  if (Label* l = textComponent.get()) l->SetText(text_);
  if (Label* p = placeholder.get()) p->GetObject().SetActive(text_.empty());
}

void TextInput::OnFrame() {
  if (!IsFocused()) return;
  const Input& input = GetWorld().Service<Input>();
  if (input.TextThisFrame().empty() && input.BackspacesThisFrame() == 0) return;
  std::string next = text_;
  // Backspaces apply before the frame's typed text, whatever order the keys came in.
  for (int i = 0; i < input.BackspacesThisFrame(); ++i) EraseLast(next);
  next += input.TextThisFrame();
  SetText(std::move(next));
}

}  // namespace engine
