velumbra_test(boosters_test
  SOURCES buy_extra_option_test.cpp footer_ui_triple_test.cpp boosters_test.cpp wand_hints_test.cpp
          booster_effects_test.cpp
  LIBS play)
