list(APPEND ENGINE_SOURCES
  engine/log.cpp
  engine/random.cpp
  engine/data_dir.cpp
  engine/prefs.cpp
  engine/wall_clock.cpp
)
list(TRANSFORM ENGINE_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/ REGEX "^engine/")
