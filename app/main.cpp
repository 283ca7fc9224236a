// The hangman executable: reads the command line, sets up the data folder and the assets, builds
// the game's scenes and plays.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "app/SystemLanguage.h"
#include "app/TerminalGame.h"
#include "app/WindowedGame.h"
#include "framework/OptionsController.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "scene/LoadingSceneBuilder.h"
#include "scene/MainScene.h"

#ifndef HANGMAN_VERSION
#define HANGMAN_VERSION "0.0.0"
#endif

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

    app::AppServices services(options.dataDir, options.assetsDir, argc > 0 ? argv[0] : "hangman");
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
    ZYR::OptionsController::Init(services.Preferences());
    // Sound in the window; it falls back to SDL's dummy driver, or to silence, with no sound card.
    // Made before the engine so that it outlives every component that plays through it.
    std::unique_ptr<platform::SdlAudioDevice> audio;
    platform::EngineServices engineServices = services.Services();
    if (!options.headless) {
        audio = std::make_unique<platform::SdlAudioDevice>();
        engineServices.audio = audio.get();
    }
    platform::Engine engine(engineServices);
    engine.RegisterScene("Main", scene::BuildMainScene);
    if (options.headless) {
        engine.LoadScene("Main");
        // The terminal is the player's screen: only warnings and errors go to it.
        platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
        app::TerminalGame game(engine, std::cin, std::cout);
        const int code = game.Run();
        ZYR::OptionsController::OnQuit();
        return code;
    }
    // The window starts on the loading screen, which brings the main scene in.
    const bool skipHold = options.skipLoadingHold;
    engine.RegisterScene("Loading",
                         [skipHold](platform::Scene& s) { scene::BuildLoadingScene(s, skipHold); });
    engine.LoadScene("Loading");
    app::WindowedGame game(engine, options);
    const int code = game.Run();
    ZYR::OptionsController::OnQuit();
    return code;
}
