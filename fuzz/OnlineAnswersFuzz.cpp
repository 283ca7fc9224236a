// What any server may answer the online client: a board (read with the real parse or, when it is
// not JSON, the tolerant reader), a sign-up and a token refresh (read as the service's JSON or by
// hand). Nothing may crash, a refresh never changes the player's id, and a board record is always
// an object.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "online/DatabaseManager.h"
#include "online/LoginAnon.h"
#include "online/TopScore.h"
#include "platform/net/ScriptedHttpClient.h"
#include "platform/storage/PreferenceStore.h"

namespace {

void Expect(bool holds, const char* what, size_t size) {
    if (holds) return;
    std::fprintf(stderr, "%s (input of %zu bytes)\n", what, size);
    std::abort();
}

struct Online {
    platform::PreferenceStore store{fuzzing::SharedScratch().Root() / "preferences.sqlite"};
    platform::net::ScriptedHttpClient http;
    Online() {
        DatabaseManager::SetPreferences(&store);
        DatabaseManager::SetHttpClient(&http);
    }
};

Online& World() {
    static Online online;
    return online;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    World();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(fuzzing::AsText(data, size));
    Online& online = World();

    for (const auto& object : DatabaseManager::RecordObjects(answer, "date"))
        Expect(object.is_object(), "a board record that is not an object", size);
    (void)DatabaseManager::GetObjectsFromString<TopScore>(answer, "date");

    bool signedIn = false;
    online.http.Answer("signupNewUser", 200, answer);
    DatabaseManager::SignInAnonymous([&](const LoginAnon&) { signedIn = true; });
    online.http.Poll();
    Expect(!signedIn || DatabaseManager::CurrentUser.has_value(),
           "a sign-up called back with no current user", size);

    LoginAnon player;
    player.localId = "player-1";
    player.idToken = "token";
    player.refreshToken = "refresh";
    DatabaseManager::SetNewUser(player);
    online.http.Answer("v1/token", 200, answer);
    DatabaseManager::RefreshToken([](const LoginAnon&) {});
    online.http.Poll();
    Expect(!DatabaseManager::CurrentUser || DatabaseManager::CurrentUser->localId == "player-1",
           "a refresh changed the player's id", size);
    online.http.ClearRequests();
    return 0;
}
