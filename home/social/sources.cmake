# Social: the left column (invitation, wheel), settings, profile and its picture shop.
list(APPEND HOME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/left_main_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/invite_friend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fortune_wheel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prof_shop_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/social_screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_screens.cpp
)
