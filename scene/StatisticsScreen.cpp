/*
 * Builds the statistics card once and rewrites its figures whenever they are needed. Build creates
 * every label and chart bar, keeps pointers to them in the component, and places a button on the
 * main view that shows the card through the screen controller by its id. Refresh then reads the
 * game's statistics and fills those same labels and bars, creating nothing. It runs each time the
 * card is shown and again when the language changes, so the texts and number formats stay in step
 * with both.
 */
#include "scene/StatisticsScreen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalizationTable.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "scene/LocalizedLabel.h"
#include "scene/MainScene.h"
#include "scene/Widgets.h"
#include "session/GameController.h"
#include "session/PlayerStatistics.h"

namespace scene {
namespace {

using platform::SceneObject;
using platform::Vec2;
using Stats = session::PlayerStatistics;

constexpr float kCardWidth = 480;
constexpr float kRowWidth = 440;
// The chart: 30 slots across its width, bars grown up from its base line.
constexpr float kChartWidth = 420;
constexpr float kChartHeight = 120;
constexpr float kChartY = -262;
// The chart is placed by its centre, so the base line is half a height below it: -262 - 60 = -322.
// Bars and guide lines are all measured up from here.
constexpr float kChartBase = kChartY - kChartHeight / 2;
// With 30 days a slot is 420 / 30 = 14 units and a bar 10, leaving 4 between neighbours. A much
// larger number of days would need another gap, as the bar width must stay above zero.
constexpr float kSlot = kChartWidth / Stats::kDays;
constexpr float kBarWidth = kSlot - 4;

// Both tables are indexed by the value of Stats::Mode, so their order must follow that enum.
// Raising kModes without adding entries still compiles but leaves null pointers at the end. Each
// key must also begin with the six characters "Stats.", which Build cuts off to name the row.
constexpr const char* kModeKeys[Stats::kModes] = {"Stats.ModeNormal", "Stats.ModeCategory",
                                                  "Stats.ModeBilingual", "Stats.ModeCustom"};
constexpr const char* kModeNames[Stats::kModes] = {"Classic rounds", "Categories", "Two languages",
                                                   "Own puzzles"};

void Open() {
    if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Show(kStatisticsScreenId);
}

// One figure of the top row: a big number over its caption, in a soft card.
platform::Label& Tile(SceneObject& card, const char* name, float x, const char* caption,
                      const char* key) {
    // Four tiles 104 wide at steps of 112 leave gaps of 8 and span -220 to 220, the same width as
    // the rows below.
    auto& tile = Panel(card, name, {x, 308}, {104, 92}, Palette::Key);
    auto& image = *tile.GetComponent<platform::Image>();
    image.outline = Palette::SoftInk;
    image.outlineWidth = 1.5f;
    image.cornerRadius = 14;
    auto& value = Text(tile, "Value", {0, 14}, {92, 44}, "0", 32, Palette::Ink);
    value.bold = true;
    Localize(Text(tile, "Caption", {0, -26}, {100, 30}, caption, 17, Palette::SoftInk), key);
    return value;
}

// A line of the card: a localized name on the left, its value on the right, a pencil rule under.
platform::Label& Line(SceneObject& card, const char* name, float y, const char* caption,
                      const char* key) {
    // Within the row the name covers -220 to 30 and the value 30 to 220, so the two boxes meet
    // without overlapping; a longer caption box would need a narrower value.
    auto& row = card.CreateChild(name);
    row.transform().localPosition = {0, y};
    row.transform().size = {kRowWidth, 34};
    auto& label = Localize(Text(row, "Name", {-95, 0}, {250, 32}, caption, 21, Palette::Ink), key);
    label.align = platform::TextAlign::Left;
    auto& value = Text(row, "Value", {125, 0}, {190, 32}, "", 21, Palette::Pencil);
    value.align = platform::TextAlign::Right;
    value.bold = true;
    auto& rule = row.CreateChild("Rule");
    rule.transform().localPosition = {0, -17};
    rule.transform().size = {kRowWidth - 20, 1.5f};
    rule.AddComponent<platform::Image>(Palette::Track, platform::ImageShape::Rect);
    return value;
}

platform::Label& Heading(SceneObject& card, const char* name, float y, const char* text,
                         const char* key) {
    auto& heading =
        Localize(Text(card, name, {0, y}, {kRowWidth, 32}, text, 22, Palette::Ink), key);
    heading.bold = true;
    heading.align = platform::TextAlign::Left;
    return heading;
}

platform::Image& Bar(SceneObject& chart, const char* name, float x, platform::Color color) {
    auto& bar = chart.CreateChild(name);
    // A bar starts on the base line with no height; Refresh gives it its size and moves its centre
    // to suit.
    bar.transform().localPosition = {x, kChartBase};
    bar.transform().size = {kBarWidth, 0};
    auto& image = bar.AddComponent<platform::Image>(color, platform::ImageShape::RoundedRect);
    image.cornerRadius = 3;
    return image;
}

// The main view's button: three pencil bars on a base line, the middle one in the accent colour.
void BuildButton(SceneObject& mainView) {
    auto& button = mainView.CreateChild("StatisticsButton");
    button.transform().localPosition = {206, 40};
    button.transform().size = {72, 72};
    auto& image = button.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::Circle);
    image.outline = Palette::SoftInk;
    image.outlineWidth = 2;
    const float heights[] = {14, 26, 20};
    for (int i = 0; i < 3; ++i) {
        const float h = heights[i];
        // Positions are centres, so half the height is added to keep every foot at -12: the middle
        // bar, 26 high, is centred at 1 and ends at 14. The base strip lies just under that level.
        Panel(button, "Bar", {static_cast<float>(i - 1) * 11, -12 + h / 2}, {8, h},
              i == 1 ? Palette::Accent : Palette::Pencil)
            .GetComponent<platform::Image>()
            ->cornerRadius = 2;
    }
    Panel(button, "Base", {0, -14}, {36, 3}, Palette::Ink)
        .GetComponent<platform::Image>()
        ->cornerRadius = 1;
    button.AddComponent<platform::Button>().onClick.Add(&button, [] { Open(); });
}

// "EN 3 · ES 1": the `most` largest counts, most first; `none` when there is nothing.
std::string Largest(const std::map<std::string, int>& counts, size_t most,
                    const std::string& language, const std::string& none) {
    // The map hands over its entries in key order and the stable sort keeps that order among equal
    // counts, so ties come out the same each time. For DE 1, EN 3, ES 1 and a limit of 2 the
    // result is EN 3, then DE 1.
    std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (size_t i = 0; i < sorted.size() && i < most; ++i) {
        if (i > 0) out += " \u00B7 ";
        out += sorted[i].first + " " + platform::text::FormatInteger(sorted[i].second, language);
    }
    // Empty when there are no counts at all, or when the limit is zero.
    return out.empty() ? none : out;
}

}  // namespace

StatisticsScreen& StatisticsScreen::Build(SceneObject& root, SceneObject& mainView,
                                          GameController& game) {
    auto& object = PopupPage(root, "StatisticsScreen", {0, kMainViewY}, 0.35f);
    auto& screen = object.AddComponent<ZYR::UIScreen>();
    screen.id = kStatisticsScreenId;
    screen.IsPopup = true;
    auto& self = object.AddComponent<StatisticsScreen>();
    // Set before any hook that calls Refresh is added, as Refresh does nothing without the game.
    self._game = &game;
    self._screen = &screen;

    auto& card = Panel(object, "Card", {0, 0}, {kCardWidth, 880}, Palette::Card);
    auto& cardImage = *card.GetComponent<platform::Image>();
    cardImage.cornerRadius = 24;
    cardImage.outline = Palette::SoftInk;
    cardImage.outlineWidth = 2;
    Localize(Text(card, "Title", {0, 394}, {420, 56}, "Statistics", 38), "Stats.Title").bold = true;

    Figures& f = self._labels;
    f.played = &Tile(card, "Played", -168, "Played", "Stats.Played");
    f.winRate = &Tile(card, "WinRate", -56, "Win rate", "Stats.WinRate");
    f.streak = &Tile(card, "Streak", 56, "Streak", "Stats.Streak");
    f.bestStreak = &Tile(card, "BestStreak", 168, "Best streak", "Stats.BestStreak");

    Heading(card, "ModesTitle", 226, "Rounds won", "Stats.Modes");
    for (int i = 0; i < Stats::kModes; ++i) {
        // Adding 6 skips "Stats.", so the first row's object is named ModeNormal. The rows go down
        // in steps of 36 from 190, which puts the four of them at 190, 154, 118 and 82. They are
        // pushed in mode order, and Refresh relies on that when it indexes them.
        f.modes.push_back(&Line(card, kModeKeys[i] + 6, 190 - 36.0f * static_cast<float>(i),
                                kModeNames[i], kModeKeys[i]));
    }
    f.perfect = &Line(card, "Perfect", 32, "Perfect rounds", "Stats.Perfect");
    f.hints = &Line(card, "Hints", -4, "Hints used", "Stats.Hints");
    f.letters = &Line(card, "Letters", -40, "Letters per round", "Stats.Letters");
    f.byLanguage = &Line(card, "ByLanguage", -76, "Solved by language", "Stats.ByLanguage");
    f.byCategory = &Line(card, "ByCategory", -112, "Solved by category", "Stats.ByCategory");
    f.byCategory->fontSize = 18;

    Heading(card, "ChartTitle", -164, "Last 30 days", "Stats.LastDays");
    auto& chart = card.CreateChild("Chart");
    // At the card's own origin, so chart coordinates equal card coordinates and kChartY can be
    // used unchanged inside it.
    chart.transform().localPosition = {0, 0};
    auto& paper =
        Panel(chart, "Paper", {0, kChartY}, {kChartWidth + 16, kChartHeight + 16}, Palette::Key);
    paper.GetComponent<platform::Image>()->cornerRadius = 8;
    // Faint guide lines at the half and the top, as on squared paper.
    for (float share : {0.5f, 1.0f}) {
        auto& guide = chart.CreateChild("Guide");
        // The half line falls at -322 + 60 = -262 and the top line at -322 + 120 = -202, the
        // height a bar reaches when its count equals the scale.
        guide.transform().localPosition = {0, kChartBase + kChartHeight * share};
        guide.transform().size = {kChartWidth, 1};
        guide.AddComponent<platform::Image>(Palette::Track, platform::ImageShape::Rect);
    }
    for (int i = 0; i < Stats::kDays; ++i) {
        // The half step centres each bar in its slot: the first is at -210 + 7 = -203 and the last
        // at 203.
        const float x = -kChartWidth / 2 + kSlot * (static_cast<float>(i) + 0.5f);
        // The won bar is made after the played bar at the same x and so draws over it; what
        // remains visible of the played bar is the rounds that were not won. Pushing them in pairs
        // keeps both lists the same length, with index i meaning the same day in each.
        self._playedBars.push_back(&Bar(chart, "Played", x, Palette::Mist));
        self._wonBars.push_back(&Bar(chart, "Won", x, Palette::Accent));
    }
    // Made after the bars, so that the line draws over their feet.
    auto& base = chart.CreateChild("Base");
    base.transform().localPosition = {0, kChartBase};
    base.transform().size = {kChartWidth + 6, 2.5f};
    base.AddComponent<platform::Image>(Palette::Pencil, platform::ImageShape::Rect);
    // The number the top line stands for, in the card's margin beside it.
    f.chartTop = &Text(chart, "Top", {-kChartWidth / 2 - 20, kChartBase + kChartHeight}, {30, 22},
                       "", 17, Palette::SoftInk);
    // The key: a grey square for the rounds played, an orange one for the rounds won.
    Panel(card, "PlayedKey", {-150, -350}, {16, 16}, Palette::Mist)
        .GetComponent<platform::Image>()
        ->cornerRadius = 3;
    Localize(Text(card, "PlayedCaption", {-74, -350}, {120, 28}, "Played", 17, Palette::SoftInk),
             "Stats.Played")
        .align = platform::TextAlign::Left;
    Panel(card, "WonKey", {40, -350}, {16, 16}, Palette::Accent)
        .GetComponent<platform::Image>()
        ->cornerRadius = 3;
    Localize(Text(card, "WonCaption", {116, -350}, {120, 28}, "Won", 17, Palette::SoftInk),
             "Stats.Won")
        .align = platform::TextAlign::Left;

    Localize(TextButton(card, "Done", {0, -400}, {220, 60}, "Done", 30, Palette::Accent),
             "Options.Done")
        .onClick.Add(&game, [] {
            if (ZYR::UIController::Exists())
                ZYR::UIController::Instance()->Hide(kStatisticsScreenId);
        });
    // The labels hold only placeholders after building, so the first showing fills them too; later
    // showings pick up rounds played since.
    screen.OnShow.push_back([&self] { self.Refresh(); });
    // The figures follow a change of language while the card is open.
    object.AddComponent<LocalizedLabel>().rewrite = [&self] { self.Refresh(); };
    BuildButton(mainView);
    return self;
}

void StatisticsScreen::Refresh() {
    if (!_game) return;
    const platform::LocalizationTable& texts = _game->services().Localization();
    const std::string language = texts.Language();
    // Numbers are formatted for the interface language, which is read anew on each refresh.
    auto number = [&language](int64_t n) { return platform::text::FormatInteger(n, language); };
    auto text = [&texts](const char* key, const char* fallback) {
        std::string s = texts.Get(key);
        // Getting the key itself back is taken to mean that the table has no such entry, and the
        // English fallback is used in its place.
        return s == key ? std::string(fallback) : s;
    };
    const Stats& stats = _game->Statistics();
    _labels.played->SetText(number(stats.Played()));
    _labels.winRate->SetText(platform::text::FormatPercent(stats.WinRatePercent(), language));
    _labels.streak->SetText(number(stats.CurrentStreak()));
    _labels.bestStreak->SetText(number(stats.BestStreak()));
    const std::string wonOf = text("Stats.WonOf", "{0} of {1}");
    for (int i = 0; i < Stats::kModes; ++i) {
        const Stats::Tally& t = stats.ByMode(static_cast<Stats::Mode>(i));
        // The pattern takes the rounds won first and the rounds played second: 3 won out of 5
        // gives "3 of 5" with the fallback. A translation may put the two in another order by
        // moving its markers.
        _labels.modes[static_cast<size_t>(i)]->SetText(
            platform::text::FormatNumbered(wonOf, {number(t.won), number(t.played)}));
    }
    _labels.perfect->SetText(number(stats.PerfectRounds()));
    _labels.hints->SetText(number(stats.HintsUsed()));
    _labels.letters->SetText(platform::text::FormatTenths(stats.LettersPerRoundTenths(), language));
    const std::string none = text("Stats.None", "none yet");
    _labels.byLanguage->SetText(Largest(stats.SolvedByLanguage(), 3, language, none));
    _labels.byCategory->SetText(Largest(stats.SolvedByCategory(), 2, language, none));

    const auto days = stats.LastDays(GameController::StatisticsToday());
    // Only the played counts set the scale, and the won bars are drawn to it as well, so the two
    // bars of a day can be compared directly.
    int most = 0;
    for (const auto& d : days)
        most = std::max(most, d.rounds.played);
    // A quiet month still has a scale: the top line stands for at least four rounds.
    const int scale = std::max(most, 4);
    _labels.chartTop->SetText(number(scale));
    // Entry 0 goes to the leftmost slot. The loop stops at the shorter of the two lists; checking
    // the played bars also covers the won bars, which were added in pairs with them.
    for (size_t i = 0; i < days.size() && i < _playedBars.size(); ++i) {
        const auto grow = [scale](platform::Image& bar, int count) {
            // The casts matter, since dividing the integers would give 0 for any count below the
            // scale. With 3 rounds on a scale of 4 the height is 120 * 3 / 4 = 90.
            const float h = kChartHeight * static_cast<float>(count) / static_cast<float>(scale);
            auto& t = bar.gameObject().transform();
            t.size.y = h;
            // The position is the bar's centre, so it rises by half the height to keep the foot on
            // the base line: a height of 90 puts it at -322 + 45 = -277.
            t.localPosition.y = kChartBase + h / 2;
            // A day with nothing to show has its bar switched off, and a later refresh switches it
            // on again once the count is above zero.
            bar.gameObject().SetActive(count > 0);
        };
        grow(*_playedBars[i], days[i].rounds.played);
        grow(*_wonBars[i], days[i].rounds.won);
    }
}

}  // namespace scene
