list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/log.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/random.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/data_dir.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/file_swap.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/prefs.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/wall_clock.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/date_time_text.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/notifications.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/analytics.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/haptics.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/share_sheet.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/url_opener.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/message_box.cpp
)
# SDL opens links where a desktop exists.
pkg_check_modules(SERVICES_SDL2 REQUIRED IMPORTED_TARGET sdl2)
list(APPEND ENGINE_LIBS PkgConfig::SERVICES_SDL2)
