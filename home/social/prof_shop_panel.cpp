#include "home/social/prof_shop_panel.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/button.h"
#include "state/game_mode.h"

namespace home {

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

void ProfShopPanel::MarkBought(engine::Object& avatar) {
  for (size_t child = 0; child < std::min<size_t>(avatar.ChildCount(), 3); ++child)
    avatar.Child(child)->SetActive(child == 2);
  if (auto* button = avatar.GetComponent<engine::Button>()) button->interactable = false;
}

void ProfShopPanel::CheckProfs() {
  const state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode) return;
  for (int owned : *mode->ProfsIndexes)
    if (owned >= 0 && size_t(owned) < ProfsOG.size())
      if (engine::Object* avatar = ProfsOG[size_t(owned)].get()) MarkBought(*avatar);
}

void ProfShopPanel::ByProf(int index) {
  state::GameMode* mode = state::GameMode::Instance.get();
  if (!mode || index < 0 || size_t(index) >= ProfsOG.size()) return;
  engine::Object* avatar = ProfsOG[size_t(index)].get();
  if (!avatar || avatar->ChildCount() == 0) return;
  const auto& owned = *mode->ProfsIndexes;
  if (std::find(owned.begin(), owned.end(), index) != owned.end()) return;
  const auto* priceLabel = avatar->Child(0)->GetComponentInChildren<engine::Label>(true);
  const int price = priceLabel ? ParsePrice(priceLabel->Text()) : 0;
  // A picture owned from the start has no price: it is never bought, whatever switched its card on.
  if (price <= 0 || mode->Gem < price) return;
  mode->Gem -= price;
  if (engine::Label* l = GemText.get()) l->SetText(std::to_string(mode->Gem));
  MarkBought(*avatar);
  mode->ProfsIndexes->push_back(index);
  mode->Saving();
}

}  // namespace home
