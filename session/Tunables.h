#pragma once
// The session's numbers that the remote settings may change: what a round, a chest, a gift and
// an advertisement pay, what a hint costs, how many tries and revives a round has. Read and
// replaced as a whole (GameController::GetTunables / SetTunables); the values here are the
// defaults a launch starts from.
namespace session {

struct Tunables {
    int _scoreWin = 10;           // score of a win that opens the chest screen
    int _scorePerfectBonus = 5;   // extra score of such a win without a wrong tap
    int _gameRewardAmount = 10;   // coins of a win that opens the chest screen
    int _perfectCoinsBonus = 10;  // extra coins of such a win without a wrong tap
    int _gamesToRateApp = 10;
    int _chestRewardAmount = 300;
    int _freeCoinsAmount = 200;   // the daily free gift
    int _adCoinsAmount = 100;     // one coins advertisement
    int _startingFreeChests = 1;  // chests that open without an advertisement
    int _priceHint = 100;
    int _maxTries = 6;
    int _maxReviveTimes = 1;             // per round
    int _mainUI_ID = 0;                  // which of the two main-menu layouts is shown
    double _timerDailyGift = 86400;      // seconds between daily gifts
    double _timerDailyGiftComeBack = 5;  // seconds before the come-back reminder
    bool _bComebackCoinsNotification = true;
};

}  // namespace session
