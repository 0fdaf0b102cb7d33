/*
 * Maps a StorePage value to one of two fixed addresses and hands that to the URL service.
 */
#include "home/shop/store_pages.h"

#include "engine/url_opener.h"

namespace home {

std::string_view StorePageAddress(StorePage page) {
  return page == StorePage::ThisGame ? kThisGameStorePage : kOtherGameStorePage;
}

void OpenStorePage(StorePage page) { engine::UrlOpener::Get().OpenURL(StorePageAddress(page)); }

}  // namespace home
