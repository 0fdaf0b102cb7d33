velumbra_test(engine_anim_test
  SOURCES ease_test.cpp animation_curve_test.cpp tween_test.cpp sequence_test.cpp object_tweens_test.cpp clip_player_test.cpp
  LIBS engine)
