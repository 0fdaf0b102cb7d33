# Shop: the pack catalogue, the shop tab, offers and the small popups.
list(APPEND HOME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pack_catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shop_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shop_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/offer_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packages_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/small_popups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shop_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shop_screens.cpp
)
