#pragma once
// The only pages the game opens in the system: its own store page (rating,
// invitation text) and the store page of the game the cross-promotion
// popup shows. Callers name a page; no text from anywhere else reaches the
// URL service.
#include <string_view>

namespace home {

enum class StorePage { ThisGame, OtherGame };

inline constexpr std::string_view kThisGameStorePage = "https://play.google.com/store/apps/details?id=com.velumbra.game";
inline constexpr std::string_view kOtherGameStorePage =
    "https://play.google.com/store/apps/details?id=com.velumbra.garden";

[[nodiscard]] std::string_view StorePageAddress(StorePage page);
void OpenStorePage(StorePage page);

}  // namespace home
