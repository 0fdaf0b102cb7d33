velumbra_test(engine_present_test
  SOURCES painter_test.cpp ui_test.cpp renderers_test.cpp screenshot_test.cpp ui_parts_test.cpp
  LIBS engine)
