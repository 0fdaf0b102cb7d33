# velumbra_test(win_loss_test SOURCES ... LIBS play)
