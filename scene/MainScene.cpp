#include "scene/MainScene.h"

#include "framework/audio/AudioController.h"
#include "framework/audio/OptionsController.h"
#include "framework/audio/SoundBank.h"
#include "framework/screens/FirstRunComponent.h"
#include "framework/screens/FirstRunSequence.h"
#include "framework/screens/LoadingScene.h"
#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "online/LeaderboardController.h"
#include "online/LinkComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PaperFilter.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Popup.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/PuzzleManager.h"
#include "puzzles/PuzzleManager_Bilingual.h"
#include "scene/AboutScreen.h"
#include "scene/AccessOptions.h"
#include "scene/Backgrounds.h"
#include "scene/BilingualSetupScreen.h"
#include "scene/CategoryButtons.h"
#include "scene/CategoryScreen.h"
#include "scene/ChestScreen.h"
#include "scene/ClueMotion.h"
#include "scene/ConsentPopup.h"
#include "scene/CustomPuzzleScreen.h"
#include "scene/DefeatScreen.h"
#include "scene/DisabledLook.h"
#include "scene/FigurePose.h"
#include "scene/FollowCamera.h"
#include "scene/GameLanguages.h"
#include "scene/GameServicesScreen.h"
#include "scene/HintTab.h"
#include "scene/LanguageListScreen.h"
#include "scene/LeaderboardScreen.h"
#include "scene/LinkPopup.h"
#include "scene/LinkWiring.h"
#include "scene/LocalizedLabel.h"
#include "scene/MainSceneFlow.h"
#include "scene/OptionsScreen.h"
#include "scene/OwnedAudioSource.h"
#include "scene/Palette.h"
#include "scene/PetScenery.h"
#include "scene/PlayerKeys.h"
#include "scene/Prefabs.h"
#include "scene/PriceCoin.h"
#include "scene/QuitCard.h"
#include "scene/RatingCard.h"
#include "scene/RoundClearOverlay.h"
#include "scene/SaveProblemCard.h"
#include "scene/ScoreLabel.h"
#include "scene/SharePopup.h"
#include "scene/ShareResultPopups.h"
#include "scene/ShopScreen.h"
#include "scene/Stage.h"
#include "scene/StatisticsScreen.h"
#include "scene/StickFigure.h"
#include "scene/TriesCounterLook.h"
#include "scene/VideoOfferGate.h"
#include "scene/Widgets.h"
#include "services/AnalyticsFlush.h"
#include "session/GameController.h"
#include "session/LerpTransform.h"
#include "session/StickManAnimatorController.h"

namespace scene {
namespace {

using platform::SceneObject;
using platform::Vec2;

// The player's total score in a small pill: a star and the number.
void ScorePill(SceneObject& parent, GameController& game, Vec2 at, Vec2 size, float fontSize) {
    auto& pill = Panel(parent, "Score", at, size, Palette::Card);
    auto& image = *pill.GetComponent<platform::Image>();
    image.cornerRadius = size.y / 2;
    image.outline = Palette::SoftInk;
    image.outlineWidth = 1.5f;
    auto& score = pill.AddComponent<ScoreLabel>();
    score.game = &game;
    score.label = &Text(pill, "Count", {0, 0}, size, "", fontSize, Palette::Ink);
    score.label->bold = true;
}

// Under PLAY, on the left of its row: the editor of the player's own puzzles.
// It pairs with the category list's button on the right, in the same white card.
void WritePuzzleButton(SceneObject& layout, GameController& game, Vec2 at) {
    auto& button = Localize(
        TextButton(layout, "WritePuzzleButton", at, {216, 72}, "Write a puzzle", 26, Palette::Card),
        "Main.WritePuzzle");
    auto& image = *button.gameObject().GetComponent<platform::Image>();
    image.outline = Palette::SoftInk;
    image.outlineWidth = 2;
    button.onClick.Add(&game, [] {
        if (ZYR::UIController::Exists())
            ZYR::UIController::Instance()->ShowBasic(CustomPuzzleScreen::kScreenId);
    });
}

// The main view has two layouts; the game shows one of them (a remote setting can choose).
void BuildMainView(SceneObject& root, GameController& game,
                   WordPuzzles::LetterDisplayComponent& grid, session::PresentationParts& look) {
    auto& view = root.CreateChild("MainView");
    view.transform().localPosition = {0, kMainViewY};
    view.AddComponent<platform::OpacityGroup>();
    view.AddComponent<ZYR::UIScreen>().id = "main";
    auto& gear = view.CreateChild("OptionsButton");
    gear.transform().localPosition = {222, 422};
    gear.transform().size = {72, 72};
    auto& gearImage =
        gear.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::Circle);
    gearImage.outline = Palette::SoftInk;
    gearImage.outlineWidth = 2;
    Text(gear, "Label", {0, 2}, {72, 72}, "\u2699", 40, Palette::Pencil);
    gear.AddComponent<platform::Button>().onClick.Add(&game, [] {
        if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->ShowBasic("options");
    });
    // The cross-promotion button: a little number grid; shown while the remote settings say so.
    auto& promo = view.CreateChild("SudokuButton");
    promo.transform().localPosition = {-30, 422};
    promo.transform().size = {72, 72};
    auto& promoImage =
        promo.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::Circle);
    promoImage.outline = Palette::SoftInk;
    promoImage.outlineWidth = 2;
    for (int cell = 0; cell < 9; ++cell) {
        const platform::Vec2 at{static_cast<float>(cell % 3 - 1) * 12,
                                static_cast<float>(cell / 3 - 1) * 12};
        Panel(promo, "Cell", at, {10, 10}, cell % 2 ? Palette::Accent : Palette::Pencil);
    }
    promo.AddComponent<platform::Button>().onClick.Add(&game, [&game] { game.OnSudoku(); });
    look._sudokuButton = &promo;
    auto play = [&game, &grid] {
        // The game layer takes the touches from here on; the menu lets them through.
        if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->FadeGameCanvas(false);
        game.GameLevelUp();
        game.OnPlayButtonMain();
        grid.OnShowTimed();
    };

    ScorePill(view, game, {-190, 422}, {130, 56}, 28);

    auto& a = view.CreateChild("LayoutA");
    look._mainUI_A = &a.AddComponent<platform::OpacityGroup>();
    Localize(Text(a, "Title", {0, 250}, {500, 120}, "HANGMAN", 72), "Main.Title").bold = true;
    Localize(Text(a, "Subtitle", {0, 170}, {500, 50}, "Find the word before the drawing is done",
                  24, Palette::SoftInk),
             "Main.Subtitle");
    Localize(TextButton(a, "PlayButton", {0, -210}, {280, 96}, "PLAY", 44, Palette::Accent),
             "Main.Play")
        .onClick.Add(&game, play);
    WritePuzzleButton(a, game, {-120, -300});

    auto& emblem = a.CreateChild("Emblem");
    emblem.transform().localPosition = {-20, 30};
    emblem.transform().localScale = {0.8f, 0.8f};
    BuildStickFigurePicture(emblem);

    auto& b = view.CreateChild("LayoutB");
    look._mainUI_B = &b.AddComponent<platform::OpacityGroup>(0.0f);
    Localize(Text(b, "Title", {0, 330}, {500, 100}, "HANGMAN", 64), "Main.Title").bold = true;
    Localize(Text(b, "Subtitle", {0, 260}, {500, 50}, "One clue. Six tries.", 26, Palette::SoftInk),
             "Main.SubtitleShort");
    Localize(TextButton(b, "PlayButton", {0, -300}, {360, 110}, "PLAY", 50, Palette::Accent),
             "Main.Play")
        .onClick.Add(&game, play);
    WritePuzzleButton(b, game, {-120, -414});
}

// Not enough coins for a hint: the player can watch a video for one instead.
void BuildHintNoCash(SceneObject& view, GameController& game) {
    auto& noCash = DimmedPage(view, "HintNoCash");
    noCash.AddComponent<platform::Popup>("HintNoCash");
    auto& card = Panel(noCash, "Card", {0, 60}, {440, 380}, Palette::Card);
    card.GetComponent<platform::Image>()->cornerRadius = 24;
    Localize(Text(card, "Title", {0, 136}, {400, 50}, "Not enough coins", 34), "NoCash.Title")
        .bold = true;
    Localize(Text(card, "Body", {0, 74}, {400, 60}, "A hint costs more coins than you have.", 22,
                  Palette::SoftInk),
             "NoCash.Body");
    auto& video = Localize(TextButton(card, "VideoButton", {0, -20}, {320, 80},
                                      "\u25B6  Watch a video", 30, Palette::Video),
                           "NoCash.Video");
    video.onClick.Add(&game, [&game, &noCash] {
        game.HidePopup("HintNoCash");
        noCash.GetEngine().Events().Send("HintAd_Start");
    });
    GateOnVideo(video, {0, -74}, 20);
    auto& ok = Localize(
        TextButton(card, "OkButton", {0, -124}, {200, 72}, "OK", 32, Palette::Accent), "Popup.Ok");
    ok.onClick.Add(&game, [&game] { game.HidePopup("HintNoCash"); });
    noCash.SetActive(false);
}

// The game view with the screens over it; fills the parts of all of them.
void BuildGameView(SceneObject& root, GameController& game, session::SessionParts& parts) {
    session::GameViewParts& play = parts.gameView;
    auto& view = root.CreateChild("GameView");
    view.transform().localPosition = {0, kGameViewY};
    view.AddComponent<platform::OpacityGroup>();

    auto& back = TextButton(view, "BackButton", {-220, 430}, {72, 72}, "<", 40, Palette::SoftInk);
    // "<" is the back key on screen: it closes what is on top first, as Escape does.
    back.onClick.Add(&game, [&view] {
        if (auto* keys = view.GetEngine().FindObjectOfType<PlayerKeys>()) keys->Back();
    });
    play._currentLevelText = &Text(view, "LevelText", {-60, 430}, {200, 60}, "", 30);
    // The shop: a coin with a plus on a white button, beside the coin counter.
    auto& shopObject = Panel(view, "ShopButton", {220, 430}, {72, 72}, Palette::Card);
    auto& shopImage = *shopObject.GetComponent<platform::Image>();
    shopImage.outline = Palette::SoftInk;
    shopImage.outlineWidth = 2;
    Coin(shopObject, "Coin", {-4, -4}, 40);
    auto& plus = Panel(shopObject, "Plus", {18, 18}, {28, 28}, Palette::RightInk);
    plus.GetComponent<platform::Image>()->cornerRadius = 14;
    Text(plus, "Label", {0, 1}, {28, 28}, "+", 24, Palette::Card).bold = true;
    auto& shop = shopObject.AddComponent<platform::Button>();
    play._levelShopButton = &shop;
    auto& shopLook = shop.gameObject().AddComponent<DisabledLook>();
    shopLook.button = &shop;
    shopLook.group = &shop.gameObject().AddComponent<platform::OpacityGroup>();
    // The coin counter: a coin and the number the game shows (it counts up and down).
    auto& coins = view.CreateChild("Coins");
    coins.transform().localPosition = {120, 430};
    coins.transform().size = {110, 52};
    auto& pill =
        coins.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::RoundedRect);
    pill.cornerRadius = 26;
    pill.outline = Palette::SoftInk;
    pill.outlineWidth = 1.5f;
    auto& coin = coins.CreateChild("Coin");
    coin.transform().localPosition = {-32, 0};
    coin.transform().size = {30, 30};
    auto& coinImage =
        coin.AddComponent<platform::Image>(Palette::Accent, platform::ImageShape::Circle);
    coinImage.outline = platform::Color::Hex(0xc98222);
    coinImage.outlineWidth = 2;
    auto& coinCount = Text(coins, "Count", {14, 0}, {70, 44}, "0", 26);
    coinCount.bold = true;
    // The score fits under the back button, clear of the gallows.
    ScorePill(view, game, {-200, 362}, {116, 44}, 22);

    // The gallows stands on the stage's ground line, on the pivot that lowers it at a round's end.
    const StageParts stage = BuildStage(view);
    play._gameHangMan_pivot = stage.gallowsPivot;
    play._gameHangMan_pivot_vfx = stage.gallowsDust;
    play._sceneUnitsPerWorldUnit = kSceneUnitsPerWorldUnit;
    auto& hangman = stage.gallowsBase->CreateChild("Hangman");
    hangman.transform().localPosition = {-40, 230 - kGroundY};
    // The gallows turns to face the player as the game view comes in, and back when it leaves.
    auto& turn = hangman.AddComponent<platform::AnimationPlayer>();
    auto wobble = [&hangman](float from) {
        return [&hangman, from](SceneObject&) {
            auto& t = hangman.transform();
            t.localRotation = from;
            platform::RotateTo(hangman.GetScene().GetEngine().GetScheduler().Tweens(), t, 0, 0.5f)
                ->SetEase(platform::Ease::OutBack);
        };
    };
    turn.AddClip("RotateHangman", wobble(-12));
    turn.AddClip("RotateHangman_Reversed", wobble(12));
    play._pivot_HangMan = &turn;
    play._dummyController = &BuildStickFigure(hangman);
    parts.presentation._player_Mask = hangman.Find("Figure/Head/Mask");
    play._partsRemainingText =
        &Text(view, "TriesText", {170, 180}, {120, 50}, "0/6", 34, Palette::Ink);
    auto& triesLook = view.Find("TriesText")->AddComponent<TriesCounterLook>();
    triesLook.figure = play._dummyController;
    triesLook.label = play._partsRemainingText;
    triesLook.plain = Palette::Ink;
    triesLook.missed = Palette::WrongInk;

    // The hint: a letter for coins, with the tab that reminds of it tucked behind.
    constexpr Vec2 kHintButton{190, 300};
    parts.hintTab = BuildHintTab(view, kHintButton);
    auto& hint = view.CreateChild("HintButton");
    hint.transform().localPosition = kHintButton;
    hint.transform().size = {84, 84};
    auto& hintImage =
        hint.AddComponent<platform::Image>(Palette::Accent, platform::ImageShape::Circle);
    hintImage.outline = Palette::CoinEdge;
    hintImage.outlineWidth = 2;
    Text(hint, "Mark", {0, 4}, {84, 84}, "?", 46, Palette::Ink).bold = true;
    auto& hintButton = hint.AddComponent<platform::Button>();
    hintButton.onClick.Add(&game, [&game] { game.UseHint(false); });
    // Without the coins the hint is paid by a video: then it waits for one to be ready.
    GateOnVideo(
        hintButton, {kHintButton.x - 46, 214}, 18,
        [&game] { return game.Coins() < game.GetTunables()._priceHint; }, &hintImage);
    parts.hintTab._game_Hint_LightBulb = &BuildHintBulb(hint);
    // The price in coins: a coin and the number (the coin goes when the price is a video).
    auto& price = Text(view, "HintPrice", {200, 240}, {80, 34}, "", 22, Palette::SoftInk);
    price.bold = true;
    play._hintPriceText = &price;
    auto& priceCoin = price.gameObject().AddComponent<PriceCoin>();
    priceCoin.price = &price;
    priceCoin.coin = &Coin(price.gameObject(), "Coin", {-42, 0}, 24);

    play._puzzleGrid = &LetterGrid<WordPuzzles::LetterDisplayComponent>(
        view, "PuzzleGrid", {0, -125}, GridRowPrefab(kTileHeight, kTileGap), PuzzleTilePrefab(), 10,
        true, true, kTileGap);
    auto& keyboard = LetterGrid<WordPuzzles::KeyboardComponent>(view, "Keyboard", {0, -350},
                                                                GridRowPrefab(kKeyHeight, kKeyGap),
                                                                KeyPrefab(), 13, false, false, 6);
    keyboard._tapListener = &game;

    // The clue slides up from below the window over the letters once the gallows has turned to
    // the player, and drops out of sight again when the round is left.
    auto& cluePanel = Panel(view, "CluePanel", {0, 50}, {500, 120}, Palette::Card);
    play._pivot_CategoryText = &cluePanel.AddComponent<platform::Animator>();
    auto& clueMotion = cluePanel.AddComponent<ClueMotion>();
    clueMotion.raisedY = 50;
    clueMotion.loweredY = -620;
    play._categoryTextUI_Title =
        &Text(cluePanel, "Title", {0, 32}, {460, 40}, "Clue:", 24, Palette::SoftInk);
    play._categoryTextUI = &Text(cluePanel, "Clue", {0, -14}, {460, 60}, "", 30);
    play._categoryText = play._categoryTextUI;

    // Over the play area, in drawing order: the round-clear card, the end-of-round screens and
    // the popup that asks for coins.
    parts.roundClear = BuildRoundClearOverlay(view, play._puzzleKeyBoardCountDown);
    static_cast<session::ChestCardParts&>(parts.chest) = BuildChestScreen(view, game);
    static_cast<session::VictorySceneryParts&>(parts.chest) = stage.victory;
    static_cast<session::DefeatCardParts&>(parts.defeat) = BuildDefeatScreen(view, game);
    static_cast<session::DefeatSceneryParts&>(parts.defeat) = stage.defeat;
    BuildHintNoCash(view, game);
}

WordPuzzles::PuzzleManager& Supply(SceneObject& parent, const char* name, const char* file,
                                   bool cycle, GameController& game) {
    auto& o = parent.CreateChild(name);
    auto& supply = o.AddComponent<WordPuzzles::PuzzleManager>();
    supply._fileName = file;
    supply.ClearOnComplete = cycle;
    supply._bLoop = cycle;
    supply._bRandom = cycle;
    supply._languages = &game.Languages();
    supply._roundListener = &game;
    return supply;
}

}  // namespace

void BuildMainScene(platform::Scene& scene) {
    BuildMainSceneWithLinks(scene, MainSceneLinks{});
}

void BuildMainSceneWithLinks(platform::Scene& scene, const MainSceneLinks& links) {
    SceneObject& root = scene.Root();
    auto& gameObject = root.CreateChild("GameController");
    auto& game = gameObject.AddComponent<GameController>();
    session::SessionParts parts;
    parts.Languages = GameLanguages(scene.GetEngine().Services().Assets());
    session::PresentationParts& look = parts.presentation;

    auto& camera = root.CreateChild("Camera");
    camera.transform().size = {540, 960};
    camera.AddComponent<platform::Camera>().clearColor = Palette::Paper;
    auto& glide = camera.AddComponent<ZYR::LerpTransform>();
    glide._duration = 0.6f;
    parts.mainView._cameraMain = &glide;
    look._cameraFilter = &camera.AddComponent<platform::PaperFilter>();
    // The win and loss moods tint the page lightly, so that the chest keeps its gold and the
    // buttons their colours.
    look._cameraFilter_Color_Victory = {0.45f, 1, 0.4f, 1};
    look._cameraFilter_Color_Defeat = {1, 0.45f, 0.4f, 1};
    auto& markers = root.CreateChild("Markers");
    auto& camMain = markers.CreateChild("CamMain");
    camMain.transform().localPosition = {0, kMainViewY};
    auto& camGame = markers.CreateChild("CamGame");
    camGame.transform().localPosition = {0, kGameViewY};
    parts.mainView._posCamMain = &camMain.transform();
    parts.mainView._posCamGame = &camGame.transform();
    camera.transform().localPosition = camMain.transform().localPosition;

    const BackgroundObjects backgrounds = BuildBackgrounds(camera);
    look._background_A = backgrounds.sky;
    look._background_B = backgrounds.mountains;

    BuildGameView(root, game, parts);
    WordPuzzles::LetterDisplayComponent& grid = *parts.gameView._puzzleGrid;
    // The menu layer holds the main view and the screens over it; the game view is the game layer.
    auto& menu = root.CreateChild("Menu");
    auto& menuCanvas = menu.AddComponent<platform::OpacityGroup>(0.0f);
    BuildMainView(menu, game, grid, look);
    BuildLeaderboardButton(*menu.Find("MainView"), game);
    // Under PLAY: a row of "Write a puzzle" and the category list, then the bilingual rounds and
    // the extra-content button, each a row of its own.
    BuildCategoriesButton(*menu.Find("MainView/LayoutA"), game, {120, -300});
    BuildCategoriesButton(*menu.Find("MainView/LayoutB"), game, {120, -414});
    parts.extraContent = BuildExtraContentButton(*menu.Find("MainView/LayoutA"), game, {0, -442});
    parts.mainView._saveProblemText = &BuildSaveProblemCard(*menu.Find("MainView"), game);
    // Bilingual rounds: the main view's button opens their setup screen.
    BuildBilingualButton(*menu.Find("MainView/LayoutA"), {0, -374}, parts.bilingualButton);
    BilingualSetupScreen& bilingualScreen = BuildBilingualSetupScreen(menu, game, [&game, &grid] {
        if (!ZYR::UIController::Exists()) return;
        ZYR::UIController::Instance()->Hide("bilingual");
        ZYR::UIController::Instance()->FadeGameCanvas(false);
        game.GameLevelUp();
        grid.OnShowTimed();
    });
    const OptionsScreenParts options = BuildOptionsScreen(menu, game);
    look._soundOnIcon = options.soundOn;
    look._soundOffIcon = options.soundOff;
    look._musicOnIcon = options.musicOn;
    look._musicOffIcon = options.musicOff;
    look._shaderType = options.shaderType;
    ZYR::UIScreen& about = BuildAboutScreen(menu, game);
    // The statistics card, and the main view's chart button that opens it.
    StatisticsScreen& statistics = StatisticsScreen::Build(menu, *menu.Find("MainView"), game);
    CategoryScreen& categories = CategoryScreen::Build(menu, game, grid);
    // The shop and the coins popup come up over whichever view the camera shows.
    auto& layer = root.CreateChild("Overlay");
    layer.AddComponent<FollowCamera>().target = &camera.transform();
    const ShopParts shop = BuildShopScreen(layer, game);
    parts.shop = shop.offers;
    BuildCoinsPopup(layer, game);
    BuildAdSkippedPopup(layer, game);
    ZYR::UIScreen& quitCard = BuildQuitCard(layer);
    BuildRatingCard(layer, game);
    // The online board: its controller signs in as the scene starts, its screen over the menu.
    auto& board = root.CreateChild("Leaderboard").AddComponent<LeaderboardController>();
    BuildLeaderboardScreen(layer, game, board);
    // The game service's own screen, and the main view's trophy button that opens it.
    GameServicesScreen::Build(layer, *menu.Find("MainView"), game);
    // The player's own puzzles: the editor over the main view, sharing and opening by link.
    const CustomPuzzleScreenParts custom = BuildCustomPuzzleScreen(menu, game, grid);
    ShareResultPopups& shareResults = BuildShareResultPopups(layer, game);
    BuildSharePopup(layer, game, *custom.editor, shareResults);
    BuildLinkPopup(layer, game, grid);
    online::AddLinkComponents(root, links.service, links.shareSheet);
    auto& linkWiring = root.Find("Links")->AddComponent<LinkWiring>();
    linkWiring.game = &game;
    linkWiring.results = &shareResults;
    parts.gameView._levelShopButton->onClick.Add(&game, [] {
        if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Show("shop");
    });

    // Sound: every clip is made by our own synthesiser once per process.
    auto& audioObject = root.CreateChild("Audio");
    auto& audio = audioObject.AddComponent<ZYR::AudioController>();
    audio.Device = scene.GetEngine().Services().audio;
    ZYR::OptionsController::ApplyTo(audio);
    // The chest's coin fountain loops its own source, which lives as long as the scene.
    auto& fountain = audioObject.AddComponent<OwnedAudioSource>();
    if (audio.Device) {
        fountain.source = audio.Device->CreateSource(platform::AudioBus::Effects);
        fountain.source->SetLoop(true);
        parts.chest._victoryCoinFountain = fountain.source.get();
    }

    auto& screens = root.CreateChild("Screens");
    auto& ui = screens.AddComponent<ZYR::UIController>();
    ui.OnOpenPopup.Add(&audio, [&audio] { audio.OnOpenPopup(); });
    ui.OnClosePopup.Add(&audio, [&audio] { audio.OnClosePopup(); });
    ui.MainCanvas = &menuCanvas;
    ui.GameCanvas = root.Find("GameView")->GetComponent<platform::OpacityGroup>();
    ui.uiScreens = {menu.Find("MainView")->GetComponent<ZYR::UIScreen>(),
                    options.screen,
                    &about,
                    root.Find("GameView/ChestScreen")->GetComponent<ZYR::UIScreen>(),
                    root.Find("GameView/DefeatScreen")->GetComponent<ZYR::UIScreen>(),
                    shop.screen,
                    &quitCard,
                    custom.screen,
                    &categories.Screen(),
                    &bilingualScreen,
                    &statistics.Screen()};
    // Consent below the language list: a first launch asks the language, then consent.
    BuildConsentPopup(layer);
    layer.AddComponent<ZYR::AnalyticsFlush>();
    BuildLanguageListScreen(layer, game, ui);
    screens.AddComponent<ZYR::FirstRunSequence>();
    // The very first launch brings the menu in itself; later launches fade it in on their own.
    screens.AddComponent<ZYR::FirstRunComponent>().FirstRun = [&ui] {
        ui.FadeMainCanvas(false);
        ui.ShowBasic("main");
    };

    auto& hearts = root.CreateChild("Hearts");
    hearts.transform().localPosition = {0, kGameViewY - 110};
    look._heartsVFX = &hearts.AddComponent<platform::ParticleEffect>();
    MainSceneFlow::Parts flow;
    flow.game = &game;
    flow.hearts = look._heartsVFX;
    flow.coinCounts = {root.Find("GameView/Coins/Count")->GetComponent<platform::Label>(),
                       shop.balance};
    flow.keyboard = root.Find("GameView/Keyboard");
    flow.puzzleGrid = &grid;
    // What belongs to play alone gives way to the end-of-round scenery.
    for (const char* path :
         {"GameView/HintTab", "GameView/HintButton", "GameView/HintPrice", "GameView/TriesText"}) {
        flow.playHud.push_back(&root.Find(path)->AddComponent<platform::OpacityGroup>());
    }
    flow.defeatPose = parts.defeat._defeatAnimaedGuy->gameObject().GetComponent<FigurePose>();
    flow.prepareSounds = [&game, &audio, &fountain, &grid] {
        const ZYR::SoundBank& bank = ZYR::SoundBank::Shared();
        bank.AssignTo(audio);
        session::SoundSets sounds;
        sounds._gameFindLetter = {bank.LetterRight};
        sounds._gameWrongLetter = {bank.LetterWrong};
        sounds._laMusica = bank.Music();
        sounds._gameUseHint = {bank.Hint};
        sounds._addCoins = {bank.Coins};
        sounds._gameAddCoins = {bank.Coins};
        sounds._gamePerfectCoins = {bank.VictoryChallenge};
        sounds._gameHangmanPopup = {bank.PopupOpen};
        sounds._victoryStart = {bank.Victory};
        sounds._victoryAddChestCheck = {bank.LetterRight};
        sounds._victoryShowOpenButton = {bank.KeyJingle};
        sounds._victoryChestOpenExplosion = {bank.RewardChest};
        sounds._victoryChestPopup = {bank.PopupOpen};
        sounds._defeatStart = {bank.Defeat};
        sounds._defeatGravePopup = {bank.PopupClose};
        game.SetSounds(std::move(sounds));
        if (fountain.source) fountain.source->SetClip(bank.Coins);
        grid._victorySound = [&audio, clip = bank.WordFound] { audio.PlaySFX(clip, 1, 1); };
    };
    flow.camera = camera.GetComponent<platform::Camera>();
    flow.playButton =
        root.Find("Menu/MainView/LayoutA/PlayButton")->GetComponent<platform::Image>();
    flow.cluePanel = root.Find("GameView/CluePanel")->GetComponent<platform::Image>();
    root.CreateChild("SceneFlow").AddComponent<MainSceneFlow>().Attach(std::move(flow));
    auto& access = root.CreateChild("AccessOptions").AddComponent<AccessOptions>();
    access.camera = camera.GetComponent<platform::Camera>();
    access.grids = {&grid,
                    root.Find("GameView/Keyboard")->GetComponent<WordPuzzles::KeyboardComponent>(),
                    parts.defeat._puzzleGrid_defeat};
    PlayerKeys::Parts keys{
        &game,
        flow.keyboard->GetComponent<WordPuzzles::KeyboardComponent>(),
        parts.roundClear._roundClearCanvasImage,
        {"AdSkipped", "FreeCoins", "HintNoCash", "ShareFailed", "ShareLink", "SharePuzzle",
         "LinkGamePopup", kLeaderboardPopup, kGameServicesPopup, GameController::kRatingPopup},
        [&game, &ui] {
            game.GameLevelDown();
            ui.FadeMainCanvas(false);
        }};
    root.Find("SceneFlow")->AddComponent<PlayerKeys>().Attach(std::move(keys));
    // The keyboard's focus ring, drawn over every screen and popup.
    root.CreateChild("FocusRing").AddComponent<platform::FocusRing>();

    // The progression file plays once in order; the general file cycles at random for ever.
    auto& supplies = root.CreateChild("Supplies");
    parts.gameView._levelsPuzzleManager = &Supply(supplies, "Levels", "levels", false, game);
    parts.gameView._generalPuzzleManager = &Supply(supplies, "General", "puzzles", true, game);
    auto& bilingual =
        supplies.CreateChild("Bilingual").AddComponent<WordPuzzles::PuzzleManager_Bilingual>();
    bilingual._languages = &game.Languages();
    bilingual._roundListener = &game;
    parts.gameView._blPuzzleManager = &bilingual;
    for (WordPuzzles::PuzzleManager* supply :
         {parts.gameView._levelsPuzzleManager, parts.gameView._generalPuzzleManager,
          static_cast<WordPuzzles::PuzzleManager*>(&bilingual)}) {
        supply->_keyboard =
            root.Find("GameView/Keyboard")->GetComponent<WordPuzzles::KeyboardComponent>();
        supply->_letterDisplay = &grid;
    }

    auto& overlay = root.CreateChild("LoadingOverlay");
    overlay.transform().localPosition = {0, kMainViewY};
    overlay.transform().size = {540, 960};
    overlay.AddComponent<platform::Image>(Palette::Paper, platform::ImageShape::Rect);
    look._loadingOverlay = &overlay.AddComponent<platform::OpacityGroup>(1.0f);
    // A tap on the overlay skips its wait, as one on the loading screen does.
    overlay.AddComponent<platform::Button>().onClick.Add(&overlay, [&overlay] {
        overlay.GetEngine().Events().Send(ZYR::LoadingScene::kSkipEvent, &overlay);
    });

    BuildPetScenery(root, game);

    // Everything the session drives, in one hand-over before the scene comes alive.
    game.Attach(std::move(parts));
}

}  // namespace scene
