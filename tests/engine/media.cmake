velumbra_test(engine_text_test
  SOURCES bidi_runs_test.cpp glyph_atlas_test.cpp graphemes_test.cpp typesetter_test.cpp
  LIBS engine)
velumbra_test(engine_art_test
  SOURCES art_test.cpp
  LIBS engine)
velumbra_test(engine_sound_test
  SOURCES sound_synth_test.cpp
  LIBS engine)
velumbra_test(engine_audio_test
  SOURCES audio_source_test.cpp
  LIBS engine)
velumbra_test(engine_physics_test
  SOURCES rigidbody2d_test.cpp
  LIBS engine)
