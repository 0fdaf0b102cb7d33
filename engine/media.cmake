pkg_check_modules(MEDIA_TEXT REQUIRED IMPORTED_TARGET fribidi harfbuzz freetype2)
pkg_check_modules(MEDIA_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer sdl2)
find_package(box2d REQUIRED)
find_package(Threads REQUIRED)  # the stand-in sounds are made on a worker thread

list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/font_set.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/glyph_atlas.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bidi_runs.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/graphemes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/typesetter.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/art.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/art_shapes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/later_bitmap.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sound_synth.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sound_batch.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/audio_device.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/audio_source.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/physics_world.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/rigidbody2d.cpp
)
list(APPEND ENGINE_LIBS PkgConfig::MEDIA_TEXT PkgConfig::MEDIA_MIXER box2d::box2d Threads::Threads)
