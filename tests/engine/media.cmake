velumbra_test(engine_text_test
  SOURCES bidi_runs_test.cpp typesetter_test.cpp
  LIBS engine)
velumbra_test(engine_art_test
  SOURCES art_test.cpp
  LIBS engine)
