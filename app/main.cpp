// The hangman executable: reads the command line, sets up the data folder and the assets, builds
// the game's scenes and plays.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AnalyticsRecord.h"
#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/LineReader.h"
#include "app/LocalServer.h"
#include "app/OneGamePerFolder.h"
#include "app/OnlineClient.h"
#include "app/ScreenshotSet.h"
#include "app/StopSignal.h"
#include "app/SystemLanguage.h"
#include "app/TerminalGame.h"
#include "app/WindowedGame.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/input/SdlClipboard.h"
#include "platform/scene/Engine.h"
#include "platform/services/DesktopShareSheet.h"
#include "platform/services/InviteLinkSettings.h"
#include "platform/services/LinkUrl.h"
#include "platform/services/NotifySend.h"
#include "platform/services/OwnInviteLinks.h"
#include "platform/storage/DataFolder.h"
#include "scene/LoadingSceneBuilder.h"
#include "scene/MainScene.h"
#include "services/AnalyticsController.h"
#include "services/BrindlewoodComponent.h"
#include "services/ControllerServiceSet.h"
#include "services/ControllerSession.h"
#include "services/DeviceActionEvents.h"
#include "services/DeviceActionSettings.h"
#include "services/LocalGameService.h"
#include "services/MobileActionsController.h"
#include "services/RemoteSettingsService.h"
#include "services/XdgOpen.h"

#ifndef HANGMAN_VERSION
#define HANGMAN_VERSION "0.0.0"
#endif

namespace {

// Without X11 or Wayland (over SSH, say) SDL would fall back to running with no window at all.
bool HasGraphicalDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "hangman: " << parsed.error << "\n" << app::UsageText();
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "hangman " << HANGMAN_VERSION << "\n";
        return 0;
    }

    const std::filesystem::path dataRoot = options.dataDir.empty()
                                               ? platform::DataFolder::DefaultRoot()
                                               : std::filesystem::path(options.dataDir);
    std::error_code folderError;  // a folder that cannot be made is reported by the store
    std::filesystem::create_directories(dataRoot, folderError);
    // Before anything reads or writes the folder: a game already running on it takes this
    // launch's command line instead.
    app::OneGamePerFolder oneGame(dataRoot, args, std::cout, std::cerr);
    if (oneGame.ExitCode()) {
        // The running game has no use for the screenshot switch: say so, rather than end as if
        // the pictures had been taken.
        if (!options.screenshotsDir.empty()) {
            std::cerr << "hangman: a game is running on this data folder; take the screenshots "
                         "with --data-dir on another one.\n";
            return 1;
        }
        return *oneGame.ExitCode();
    }
    // The screenshot tool draws off-screen: like the terminal game, it opens no window.
    const bool windowless = options.headless || !options.screenshotsDir.empty();
    if (!windowless && !HasGraphicalDisplay()) {
        std::cerr << "no graphical display found; use --headless to play in the terminal\n";
        return 1;
    }

    app::AppServices services(dataRoot.string(), options.assetsDir, argc > 0 ? argv[0] : "hangman");
    if (services.Assets().Root().empty()) {
        std::cerr << "hangman: the assets folder was not found; pass --assets DIR.\n";
        return 1;
    }
    // The interface speaks the player's language when the game has it, English otherwise.
    for (const std::string& code : app::PreferredLanguages()) {
        if (services.Localization().HasLanguage(code)) {
            services.Localization().SetLanguage(code);
            break;
        }
    }
    // The desktop's game service and the opener of the rating and feedback links, made before
    // the session that hands them to their controllers and takes them away again.
    ZYR::LocalGameService gameService(services.Preferences(), [] {
        if (platform::Engine* engine = platform::Engine::Current())
            engine->Events().Send(ZYR::LocalGameService::kShowEvent);
    });
    ZYR::XdgOpen linkOpener;
    // The session puts every static controller back when main ends. The services boot starts
    // them (the options and the profile before any scene of the game is built: the game reads
    // its timers when it starts).
    // Analytics and consent (privacy.json in the data folder, then the environment): the stored
    // decisions reach the ads and analytics before either starts.
    const platform::PrivacySettings privacy = platform::PrivacySettings::Load(
        dataRoot / "privacy.json", platform::PrivacySettings::FromProcess);
    app::AnalyticsRecord analytics(dataRoot, privacy);
    ZYR::ControllerSession::Parts controllerParts;
    controllerParts.options = &services.Preferences();
    controllerParts.profile = &services.Data();
    controllerParts.startedByBoot = true;
    controllerParts.analytics = analytics.Sinks();
    controllerParts.consentRegion = privacy.consentRegion;
    ZYR::ControllerSession controllers(controllerParts);
    ZYR::MobileActionsController::SetCollaborators(
        &linkOpener,
        ZYR::DeviceActionSettings::Load(dataRoot / ZYR::DeviceActionSettings::kFileName),
        HANGMAN_VERSION);
    ZYR::ControllerServiceSet bootServices(controllers, services.Preferences(), &gameService);
    // Sound in the window; it falls back to SDL's dummy driver, or to silence, with no sound card.
    // Made before the engine so that it outlives every component that plays through it.
    std::unique_ptr<platform::SdlAudioDevice> audio;
    // Shared-puzzle links: our own link service (settings in links.json, the environment wins)
    // and the share sheet over the clipboard. Made before the engine, whose link components use
    // them until they are destroyed.
    platform::OwnInviteLinks links(
        platform::InviteLinkSettings::Load(dataRoot / "links.json",
                                           platform::InviteLinkSettings::FromProcess),
        options.openUrl);
    std::unique_ptr<platform::Clipboard> clipboard;
    if (windowless)
        clipboard = std::make_unique<platform::NullClipboard>();
    else
        clipboard = std::make_unique<platform::SdlClipboard>();
    auto shareSheet = platform::DesktopShareSheet::FromEnvironment(*clipboard);
    // The online services: the settings (online.json in the data folder, then the environment),
    // then the game's own server when they name no database, then the client. The server must
    // answer on the settings' loopback root before the first request and outlive the client.
    const platform::net::OnlineSettings onlineSettings = app::OnlineClient::LoadSettings(dataRoot);
    // A window with no database named gets the game's own server, its data next to the game's
    // (the terminal has no leaderboard screen). It is started without waiting: the client
    // retries until it answers.
    std::optional<app::LocalServer> localServer;
    if (!onlineSettings.DatabaseConfigured() && !windowless) {
        app::LocalServer::Options serverOptions;
        serverOptions.dataFolder = dataRoot;
        serverOptions.port = platform::net::OnlineSettings::kLocalPort;
        serverOptions.waitUntilAnswering = false;
        localServer.emplace(serverOptions);
    }
    platform::EngineServices engineServices = services.Services();
    if (!windowless) {
        audio = std::make_unique<platform::SdlAudioDevice>();
        engineServices.audio = audio.get();
    }
    platform::Engine engine(engineServices);
    controllers.AttachFrameClock(engine.Clock());
    // After the session (which resets the database client) and the engine that polls it.
    app::OnlineClient online(onlineSettings, engine);
    // The remote settings: one fetch, started now so that it runs while the loading screen shows;
    // the session takes the answer when it starts (or the kept one, or none, after a few
    // seconds). The last good document is kept in the data folder for an offline start.
    ZYR::RemoteSettingsService remoteSettings({onlineSettings.RemoteSettingsUrl()}, &online.Http(),
                                              &services.Data());
    ZYR::RemoteSettingsService::SetCurrent(&remoteSettings);
    remoteSettings.Fetch(engine.GetScheduler());
    // The analytics endpoint talks through the same client; it lets go before the client goes,
    // however main ends.
    analytics.ConnectEndpoint(online.Http());
    struct EndpointRelease {
        app::AnalyticsRecord& record;
        ~EndpointRelease() { record.DisconnectEndpoint(); }
    } endpointRelease{analytics};
    // Second launches are heard every frame (and, in the terminal, while it waits for a line).
    if (localServer)
        engine.GetScheduler().InvokeRepeating(&*localServer, "LocalServer", 1, 1,
                                              [&] { localServer->Poll(); });
    engine.GetScheduler().InvokeRepeating(&oneGame, "HandOver", 0, 1.0 / 30,
                                          [&] { oneGame.Poll(); });
    // Ads only in the window; notifications in both, so that what the game schedules at quit is
    // kept for the next run. Made after the engine and destroyed before it.
    app::GameServicesSettings serviceSettings;
    serviceSettings.ads = !windowless;
    serviceSettings.video = options.ads;
    // Their start-up report is for the log, not for a player at the terminal.
    if (options.headless) platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    app::GameServices gameServices(controllers, engine, services.Data(), services.Preferences(),
                                   serviceSettings, platform::NotifySend::FromEnvironment());
    // The services boot, in a scene of its own that lasts the whole run, before any other.
    engine.RegisterScene("Boot", [&](platform::Scene& s) {
        platform::SceneObject& boot = s.Root().CreateChild("Services");
        boot.AddComponent<ZYR::BrindlewoodComponent>(bootServices, HANGMAN_VERSION);
        boot.AddComponent<ZYR::DeviceActionEvents>();
    });
    engine.LoadScene("Boot");
    platform::Log::SetMinimumLevel(platform::LogLevel::Info);
    engine.RegisterScene("Main", [&](platform::Scene& s) {
        scene::BuildMainSceneWithLinks(s, {&links, shareSheet.get()});
    });
    // A second launch with a link hands it over: it opens here, and the window comes forward.
    std::function<void()> raiseWindow;
    oneGame.SetReceiver([&](const std::vector<std::string>& handed) {
        const std::string url = app::UrlToOpen(handed);
        if (url.empty()) return;
        links.Open(url, "a second launch");
        if (raiseWindow) raiseWindow();
    });
    int code = 0;
    if (!options.screenshotsDir.empty()) {
        engine.LoadScene("Main");
        // Long enough for the main view's entrance to settle.
        engine.RunFor(3.0);
        code = app::ScreenshotSet::Take(engine, services.Preferences(), options.screenshotsDir);
        engine.Quit();
    } else if (options.headless) {
        engine.LoadScene("Main");
        // The terminal is the player's screen: only warnings and errors go to it.
        platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
        // Ctrl+C and SIGTERM stop the game at once, the ordinary way (it saves).
        app::StopSignal::Catch();
        // While the terminal waits for a line, the hand-over and the network go on.
        app::LineReader lines(STDIN_FILENO, [&] {
            oneGame.Poll();
            online.Poll();
        });
        app::TerminalGame game(
            engine, [&] { return lines.Next(); }, std::cout, [&] { gameServices.Poll(); });
        game.WriteAnswersTo(options.answerFile);
        code = game.Run();
    } else {
        // The window starts on the loading screen, which brings the main scene in.
        const bool skipHold = options.skipLoadingHold;
        engine.RegisterScene(
            "Loading", [skipHold](platform::Scene& s) { scene::BuildLoadingScene(s, skipHold); });
        engine.LoadScene("Loading");
        app::WindowedGame game(engine, gameServices, options);
        game.SetLinkOpener([&](const std::string& text) {
            if (!platform::LinkUrl::LooksLikeLink(text, links.Settings())) return false;
            links.Open(text, "the clipboard");
            return true;
        });
        game.SetClipboard(clipboard.get());
        raiseWindow = [&game] { game.RaiseWindow(); };
        code = game.Run();
        raiseWindow = nullptr;
    }
    // Both games have run the engine's quit calls by now (the game writes its state, schedules
    // its reminder and updates the profile there). Then every request still under way is
    // abandoned, the profile is written a last time, the services are taken away and destroyed,
    // and the engine goes last, on leaving main.
    ZYR::AnalyticsController::Flush();
    analytics.DisconnectEndpoint();
    online.Shutdown();
    gameServices.Shutdown();
    if (ZYR::BrindlewoodComponent::Exists()) ZYR::BrindlewoodComponent::Instance()->AppQuit();
    return code;
}
