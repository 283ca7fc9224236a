#pragma once
// The game's hold on the platform's game service: starts it at boot once a sign-in has worked on
// this device, sends the score reports, and opens its leaderboard and achievement screens
// (deferred to the next sign-in while it is not started). Static, main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class PreferenceStore;
}

namespace ZYR {

class LocalGameService;

class GameServicesController {
public:
    static constexpr const char* kAllowsKey = "bAllowsPlayServices";

    static inline bool bAllowsPlayServices = false;
    static inline bool bIsIniting = false;

    // The service and the store its flag lives in; both must outlive the controller's use (or
    // be dropped with Reset).
    static void SetCollaborators(LocalGameService* service, platform::PreferenceStore* store);
    // Loads the flag, hears sign-ins, and starts the service once when allowed. The services
    // boot calls it.
    static void Init();
    static void Reset();

    static void ReportScoreBoardsGameCenter(int64_t score, const std::string& boardname);
    static void OpenBoardsGameCenter();
    static void OpenBoardsGameCenter(const std::string& boardname);
    static void OpenAchievementsGameCenter();
    // The service of this run, for its screen; none before SetCollaborators.
    static const LocalGameService* Service() { return _service; }

private:
    static bool Started();
    static void OnSignedIn();

    static inline LocalGameService* _service = nullptr;
    static inline platform::PreferenceStore* _store = nullptr;
    // Screens asked for before the service was started: shown at every later sign-in.
    static inline std::vector<std::function<void()>> _onSignIn;
};

}  // namespace ZYR
