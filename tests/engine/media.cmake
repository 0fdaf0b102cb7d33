velumbra_test(engine_text_test
  SOURCES bidi_runs_test.cpp typesetter_test.cpp
  LIBS engine)
