velumbra_test(engine_present_test
  SOURCES painter_test.cpp ui_test.cpp
  LIBS engine)
