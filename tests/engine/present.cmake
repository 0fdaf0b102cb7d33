velumbra_test(engine_present_test
  SOURCES painter_test.cpp ui_test.cpp renderers_test.cpp screenshot_test.cpp ui_parts_test.cpp cover_draw_test.cpp
          later_bitmap_test.cpp panel_root_test.cpp
  LIBS engine)

# The game binary: a headless run writes its last frame; without a display it says so and fails.
add_test(NAME app_headless_run_writes_a_frame
  COMMAND sh -c "\"$0\" --headless --seconds 0.3 --screenshot \"$1\" && test -s \"$1\""
          $<TARGET_FILE:velumbra> ${CMAKE_CURRENT_BINARY_DIR}/app_headless_frame.png)
add_test(NAME app_without_display_says_so_and_fails
  COMMAND sh -c "out=$(\"$0\" 2>&1); rc=$?; echo \"$out\"; [ $rc -ne 0 ] && echo \"$out\" | grep -q 'no display'"
          $<TARGET_FILE:velumbra>)
# A second copy on the same data folder says so and exits at once, window or not: under the
# dummy video driver of tests no message box waits for a click. Headless time is not wall
# time, so the first copy is given far more of it than the test takes, then killed.
add_test(NAME app_second_copy_says_so_and_exits
  COMMAND sh -c "
    \"$0\" --headless --seconds 86400 & first=$!
    sleep 1
    for args in '--headless --frames 1' '--frames 1'; do
      out=$(timeout 10 \"$0\" $args 2>&1); rc=$?
      if [ $rc -ne 1 ] || ! echo \"$out\" | grep -q '^velumbra: .*already'; then
        kill $first; echo \"second copy ($args): status $rc: $out\"; exit 1
      fi
    done
    kill $first"
  $<TARGET_FILE:velumbra>)
# One data folder each: a second copy of the game on a folder refuses to start.
foreach(app_test app_headless_run_writes_a_frame app_without_display_says_so_and_fails app_second_copy_says_so_and_exits)
  set_tests_properties(${app_test} PROPERTIES
    TIMEOUT 120
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;VELUMBRA_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/${app_test}_data")
endforeach()

velumbra_test(engine_soft_raster_test SOURCES soft_raster_test.cpp render_device_test.cpp LIBS engine)
