list(APPEND HOME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/pack_catalogue.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/popups.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/heart_counter.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shop_controller.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shop_panel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/offer_panel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/packages_controller.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/store_pages.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/small_popups.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/left_main_panel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/invite_friend.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/fortune_wheel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/player_name.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/setting.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/prof_shop_panel.cpp
)
list(APPEND HOME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/shop_art.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shop_screens.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/social_screens.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/profile_screens.cpp
)
list(APPEND HOME_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shop_wiring.cpp)
