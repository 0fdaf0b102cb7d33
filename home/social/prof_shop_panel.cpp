/*
 * Sells avatars for gems and lets the player choose among the owned ones. ByProf takes a card's
 * tap and decides between choosing and buying from the card's own children: the bought mark tells
 * ownership and the price label gives the cost. OnShow refreshes the counters and sets the marks
 * from GameMode, and a purchase or choice is saved there at once.
 */
#include "home/social/prof_shop_panel.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/button.h"
#include "home/widgets/popups.h"
#include "state/game_mode.h"

namespace home {

// Collects digits and skips other bytes, so "1,250" gives 1250. A Persian or Arabic-Indic digit
// takes two UTF-8 bytes: DB B1 DB B2 gives 12. Capping at INT_MAX after each digit keeps the
// running value from overflowing, however long the text is.
int ParsePrice(std::string_view text) {
  long long value = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = uint8_t(text[i]);
    int digit = -1;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (i + 1 < text.size()) {
      const auto next = uint8_t(text[i + 1]);
      if (c == 0xDB && next >= 0xB0 && next <= 0xB9) digit = next - 0xB0;       // Persian digits
      else if (c == 0xD9 && next >= 0xA0 && next <= 0xA9) digit = next - 0xA0;  // Arabic-Indic digits
      if (digit >= 0) ++i;
    }
    if (digit >= 0) value = std::min<long long>(value * 10 + digit, INT_MAX);
  }
  return int(value);
}

void ProfShopPanel::RegisterOperations(engine::OperationTableOf<ProfShopPanel>& ops) {
  ops.Add("ByProf", &ProfShopPanel::ByProf);
  ops.Add("CheckProfs", &ProfShopPanel::CheckProfs);
  ops.Add("TimerHeart", &ProfShopPanel::TimerHeart);
}

void ProfShopPanel::OnFirstFrame() { InvokeRepeating("TimerHeart", 0, kHeartTick); }

void ProfShopPanel::OnShow() {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  if (engine::Label* l = CoinText.get()) l->SetText(std::to_string(mode->Coin));
  if (engine::Label* l = GemText.get()) l->SetText(std::to_string(mode->Gem));
  hearts.Show();
  CheckProfs();
}

void ProfShopPanel::TimerHeart() {
  hearts.Tick();
}

// The card stays a button: a tap on an owned avatar chooses it.
void ProfShopPanel::MarkBought(engine::Object& avatar) {
  // Child 3, the in-use mark, is left to MarkInUse.
  for (size_t child = 0; child < std::min<size_t>(avatar.ChildCount(), 3); ++child)
    avatar.Child(child)->SetActive(child == 2);
}

void ProfShopPanel::CheckProfs() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  // Saved indexes outside the card list are skipped. Nothing here takes a bought mark away, so
  // free avatars keep the one they were built with.
  for (int owned : *mode->ProfsIndexes)
    if (owned >= 0 && size_t(owned) < ProfsOG.size())
      if (engine::Object* avatar = ProfsOG[size_t(owned)].get()) MarkBought(*avatar);
  MarkInUse();
}

void ProfShopPanel::MarkInUse() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  for (size_t i = 0; i < ProfsOG.size(); ++i)
    if (engine::Object* avatar = ProfsOG[i].get(); avatar && avatar->ChildCount() > 3)
      avatar->Child(3)->SetActive(int(i) == mode->ProfileIndex);
}

void ProfShopPanel::ChooseProf(int index) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  mode->ProfileIndex = index;
  mode->Saving();
  // Goes over all the cards again, so the mark leaves the former avatar as it reaches the new one.
  MarkInUse();
  // The home shows it at once; the settings page reads it whenever it is shown.
  if (index >= 0 && size_t(index) < ProfileIMG.size())
    if (const auto& show = Links(GetWorld()).SetPicture) show(ProfileIMG[size_t(index)]);
}

void ProfShopPanel::ByProf(int index) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || index < 0 || size_t(index) >= ProfsOG.size()) return;
  engine::Object* avatar = ProfsOG[size_t(index)].get();
  if (!avatar || avatar->ChildCount() == 0) return;
  // Owned (its bought mark shows, free ones from the start): the tap chooses it.
  if (avatar->ChildCount() > 2 && avatar->Child(2)->ActiveSelf()) {
    ChooseProf(index);
    return;
  }
  const auto& owned = *mode->ProfsIndexes;
  // Already saved as owned although its mark is not showing: it must not be paid for twice.
  if (std::find(owned.begin(), owned.end(), index) != owned.end()) return;
  const auto* priceLabel = avatar->Child(0)->GetComponentInChildren<engine::Label>(true);
  const int price = priceLabel ? ParsePrice(priceLabel->Text()) : 0;
  // With too few gems, return before the balance, the card or the saved list has changed.
  if (mode->Gem < price) return;
  mode->Gem -= price;
  if (engine::Label* l = GemText.get()) l->SetText(std::to_string(mode->Gem));
  MarkBought(*avatar);
  mode->ProfsIndexes->push_back(index);
  mode->Saving();
}

}  // namespace home
