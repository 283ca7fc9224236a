// placeholder until the whole-game test is written
