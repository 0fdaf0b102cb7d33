# Includes run one way: the home screen (home/*) uses its areas
# (home/<area>/), the areas use home/widgets/, and the level (play/) and the
# layer below both (state/) use nothing of home/. Run as
#   cmake -DSOURCE_DIR=<repo root> -P include_direction.cmake
# Fails listing every include that runs back.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "pass -DSOURCE_DIR=<repo root>")
endif()

set(backward "")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/home/*.h" "${SOURCE_DIR}/home/*.cpp"
  "${SOURCE_DIR}/play/*.h" "${SOURCE_DIR}/play/*.cpp"
  "${SOURCE_DIR}/state/*.h" "${SOURCE_DIR}/state/*.cpp")
foreach(file IN LISTS files)
  string(REPLACE "/" ";" parts "${file}")
  list(GET parts 0 top)
  list(LENGTH parts depth)
  set(area "")
  if(top STREQUAL "home" AND depth GREATER 2)
    list(GET parts 1 area)
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"home/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE ".*\"(home/[^\"]*)\".*" "\\1" target "${line}")
    string(REPLACE "/" ";" target_parts "${target}")
    list(LENGTH target_parts target_depth)
    set(target_area "")
    if(target_depth GREATER 2)
      list(GET target_parts 1 target_area)
    endif()
    if(NOT top STREQUAL "home")
      list(APPEND backward "${file} -> ${target} (the level and state stand below home/)")
    elseif(area AND target_depth EQUAL 2)
      list(APPEND backward "${file} -> ${target} (an area includes the home screen)")
    elseif(area STREQUAL "widgets" AND NOT target_area STREQUAL "widgets")
      list(APPEND backward "${file} -> ${target} (widgets include an area)")
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(checked EQUAL 0)
  message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()
if(backward)
  list(JOIN backward "\n  " text)
  message(FATAL_ERROR "includes that run back up; move what both need down, or reach it through HomeLinks:\n  ${text}")
endif()
