/*
 * Runs the leaderboard screen: it waits for the network, sends the player's score, fetches the
 * board and scrolls to the player's row. The first OnShowScreen starts TryInit, which calls
 * OnShowScreen again once the network is there; from then on ShowScreenB decides between sending a
 * score and asking for a nickname. Fetched rows land in _data, which the list view reads through
 * the callbacks set in Awake. Popups and scrolling are tweens keyed by transform, so a new one can
 * stop the one before it.
 */
#include "online/Leaderboard_ScrollerController.h"

#include <algorithm>

#include "online/DatabaseManager.h"
#include "online/LeaderboardController.h"
#include "online/Leaderboard_CellView.h"
#include "platform/core/Easing.h"
#include "platform/core/Log.h"
#include "platform/scene/EngineServices.h"
#include "platform/scene/TransformTweens.h"
#include "platform/services/LocalizationTable.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TextInput.h"

void Leaderboard_ScrollerController::Awake() {
    // Only logs a missing part and lets start-up continue. Later methods use several parts without
    // a null check, so the scene has to supply them.
    auto need = [](const void* part, const char* name) {
        if (!part) platform::Log::Error(std::string("Leaderboard_ScrollerController: no ") + name);
    };
    need(_parts.scroller, "list view");
    need(_parts.leaderboard, "leaderboard controller");
    need(_parts.loadingPopup, "loading popup");
    need(_parts.nameScreen, "nickname popup");
    need(_parts.noConnectionPopup, "no-connection popup");
    need(_parts.confirmButton, "confirm button");
    need(_parts.nameInput, "nickname input");
    need(_parts.nickNameText, "nickname text");
    need(_parts.scoreText, "score text");
    if (!_parts.topScore) need(nullptr, "score source");
    if (!_parts.cellViewPrefab) need(nullptr, "row template");
    if (_parts.scroller) {
        platform::RecyclingListView& list = *_parts.scroller;
        list.rowHeight = kCellViewSize;
        list.rowPrefab = _parts.cellViewPrefab;
        list.rowCount = [this] { return GetNumberOfCells(); };
        // The list asks for rows when it needs them, so new data shows only after _data has
        // changed and Refresh is called.
        list.fillRow = [this](platform::SceneObject& row, int index) { GetCellView(row, index); };
    }
    if (_parts.nameInput) {
        _parts.nameInput->onValueChanged.Add(
            this, [this](const std::string& text) { UpdateConfirmButton(text); });
        // Enter confirms as the button does, and only when the button would.
        _parts.nameInput->onSubmit.Add(this, [this](const std::string&) { ConfirmName(); });
    }
    if (_parts.confirmButton) _parts.confirmButton->onClick.Add(this, [this] { ConfirmName(); });
}

void Leaderboard_ScrollerController::OnShowScreen() {
    if (bHasInit) {
        ShowScreenB();
        return;
    }
    _initSequence = StartCoroutine(TryInit());
}

platform::Sequence Leaderboard_ScrollerController::TryInit() {
    // Set before the first wait, so the OnShowScreen call at the end goes to ShowScreenB instead
    // of starting this sequence again.
    bHasInit = true;
    ShowNickName();
    ShowScore();
    ShowLoadingPopup();
    for (;;) {
        if (DatabaseManager::IsNetworkReachable()) {
            DatabaseManager::Init();
            // The sign-in result is not checked here. If there is still no user id after this
            // second, Send_TopScore answers "not signed in".
            co_await platform::Wait(1.0);
            if (_parts.noConnectionPopup->ActiveSelf()) ShrinkPopup(*_parts.noConnectionPopup);
            // Must precede OnShowScreen: from here on, closing the screen no longer makes
            // OnDisable repeat the network check.
            _initDone = true;
            OnShowScreen();
            co_return;
        }
        // The test keeps the popup's tween from being restarted on every pass of the loop.
        if (!_parts.noConnectionPopup->ActiveSelf()) GrowPopup(*_parts.noConnectionPopup);
        co_await platform::Wait(1.0);
    }
}

void Leaderboard_ScrollerController::ShowScreenB() {
    ShowScore();
    if (!NickName().empty()) {
        StartSendScoreAndUpdate();
    } else {
        // Without a nickname Send_TopScore would do nothing, so the board is fetched straight away
        // and shown while the player chooses a name.
        FetchTopScores();
        ShowNameScreen();
    }
}

void Leaderboard_ScrollerController::StartSendScoreAndUpdate() {
    // One send sequence at a time: a newer one replaces a running one.
    _sendSequence.Stop();
    _sendSequence = StartCoroutine(SendScoreAndUpdate());
}

// Sends first and fetches afterwards, so that the board read back can already hold the new score.
// The fetch happens even when the send fails or gets no answer.
platform::Sequence Leaderboard_ScrollerController::SendScoreAndUpdate() {
    scoreSent = false;
    ShowLoadingPopup();
    // The answer may come after this screen is gone: it sets a flag of its own, not ours.
    auto answered = std::make_shared<bool>(false);
    _parts.leaderboard->Send_TopScore(
        [answered](const std::optional<std::string>&, const platform::net::HttpResponse&) {
            *answered = true;
        });
    double waited = 0;
    // The limit is needed because Send_TopScore can return without ever calling back, for example
    // when there is no game session.
    while (!*answered && waited < kSendPatience) {
        co_await platform::NextFrame();
        waited += Time().DeltaTime();
    }
    // True for any answer, an error included; false when kSendPatience ran out.
    scoreSent = *answered;
    co_await platform::Wait(1.0);
    FetchTopScores();
    co_await platform::Wait(1.0);
    ShrinkPopup(*_parts.loadingPopup);
    // Searches _data as it stands after the wait. If the board arrives later, OnBoardFetched
    // refreshes the rows but does not scroll.
    GoToSelf(true);
}

void Leaderboard_ScrollerController::AddScore() {
    _parts.leaderboard->Send_TopScore(nullptr);
}

void Leaderboard_ScrollerController::FetchTopScores() {
    // Removing first leaves one handler for this screen even when an earlier fetch has not been
    // answered yet.
    LeaderboardController::BoardFetched.Remove(this);
    LeaderboardController::BoardFetched.Add(
        this, [this](const std::string&, const std::vector<TopScore>& scores) {
            OnBoardFetched(scores);
        });
    _parts.leaderboard->GetLeaderboard_TopScore();
}

void Leaderboard_ScrollerController::OnBoardFetched(const std::vector<TopScore>& scores) {
    // Each fetch takes one answer: without this, a later announcement requested by another caller
    // would also replace the rows.
    LeaderboardController::BoardFetched.Remove(this);
    // An empty answer keeps the rows shown.
    if (scores.empty()) return;
    _data = scores;
    _parts.scroller->Refresh();
}

std::string Leaderboard_ScrollerController::NickName() const {
    return services().Preferences().GetString(kNickNameKey, "");
}

// Outer spaces do not count: " ab " is refused because two characters remain, while "abc" is
// accepted.
bool Leaderboard_ScrollerController::IsAcceptableNickname(const std::string& text) {
    return platform::text::Length(platform::text::Trim(text)) > 2;
}

void Leaderboard_ScrollerController::ShowNameScreen() {
    GrowPopup(*_parts.nameScreen);
    const std::string nick = NickName();
    _parts.nameInput->SetTextWithoutNotify(nick);
    // Setting the text without notification skips UpdateConfirmButton, so the button's state is
    // set here: on for a stored nickname, off for an empty field.
    _parts.confirmButton->interactable = !nick.empty();
    _parts.nameInput->Focus();
}

void Leaderboard_ScrollerController::UpdateConfirmButton(const std::string& text) {
    _parts.confirmButton->interactable = IsAcceptableNickname(text);
}

void Leaderboard_ScrollerController::ConfirmName() {
    // Whatever calls it (the button, Enter), nothing is stored while the button is off.
    if (!_parts.confirmButton->interactable) return;
    const std::string text = _parts.nameInput->Text();
    const std::string old = NickName();
    // Stored before ShowNickName, which reads the name back from the preferences. The old name is
    // read earlier for the comparison below, so confirming an unchanged name only closes the
    // popup.
    services().Preferences().SetString(kNickNameKey, text);
    ShowNickName();
    _parts.nameInput->Unfocus();
    ShrinkPopup(*_parts.nameScreen);
    if (text != old) StartSendScoreAndUpdate();
}

void Leaderboard_ScrollerController::ShowNickName() {
    const std::string nick = NickName();
    _parts.nickNameText->SetText(
        nick.empty() ? services().Localization().Get("Leaderboard.NoNickname") : nick);
}

void Leaderboard_ScrollerController::ShowScore() {
    _parts.scoreText->SetText(platform::text::FormatInteger(_parts.topScore ? _parts.topScore() : 0,
                                                            services().Localization().Language()));
}

float Leaderboard_ScrollerController::GetCellViewSize(int) const {
    return kCellViewSize;
}

// Fills a row on the list's request. The position in the sorted data becomes the record's Ranking,
// so index 4 is displayed as rank 5. An index outside _data leaves the row untouched.
void Leaderboard_ScrollerController::GetCellView(platform::SceneObject& row, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= GetNumberOfCells()) return;
    TopScore& record = _data[static_cast<size_t>(dataIndex)];
    record.Ranking = dataIndex;
    if (auto* cell = row.GetComponent<Leaderboard_CellView>()) {
        cell->SetData(record, DatabaseManager::GetUserID());
    } else {
        platform::Log::Error("Leaderboard_ScrollerController: a row without its cell view");
    }
}

// Falls back to 0 when the player is not signed in or not on the board, so GoToSelf then shows the
// top.
int Leaderboard_ScrollerController::SelfIndex() const {
    const std::string own = DatabaseManager::GetUserID();
    if (own.empty()) return 0;
    for (size_t i = 0; i < _data.size(); ++i) {
        if (_data[i].userID == own) return static_cast<int>(i);
    }
    return 0;
}

void Leaderboard_ScrollerController::GoToSelf(bool bInstant) {
    ScrollToIndex(SelfIndex(), bInstant);
}

void Leaderboard_ScrollerController::GoToTop() {
    ScrollToIndex(0, false);
}

void Leaderboard_ScrollerController::ScrollToIndex(int index, bool bInstant) {
    platform::RecyclingListView& list = *_parts.scroller;
    // The scroll tween lives under the list's transform, so it goes with the list.
    const void* key = &list.transform();
    // Stops a scroll still running, which would otherwise keep overwriting the offset, even after
    // an instant jump.
    Tweens().Kill(key);
    list.Refresh();
    if (bInstant) {
        list.ScrollTo(index);
        return;
    }
    const double from = list.ScrollOffset();
    // Rows share one height, so the offset is index times kCellViewSize. The clamp stops at the
    // end of the list for the last rows.
    const double to = std::clamp(static_cast<double>(index) * kCellViewSize, 0.0, list.MaxScroll());
    _scrollProgress = 0;
    Tweens()
        .ToFloat(
            key, [this] { return _scrollProgress; },
            [this, &list, from, to](const float& p) {
                _scrollProgress = p;
                // Progress runs from 0 to 1 between two fixed offsets: from 200 to 1000, a
                // progress of 0.25 gives 400.
                list.SetScrollOffset(from + (to - from) * p);
            },
            1.0f, kScrollSeconds)
        ->SetEase(platform::Ease::InOutExpo);
}

void Leaderboard_ScrollerController::ShowLoadingPopup() {
    GrowPopup(*_parts.loadingPopup);
}

void Leaderboard_ScrollerController::GrowPopup(platform::SceneObject& popup) {
    platform::Transform& t = popup.transform();
    // Stops a shrink in progress, whose completion would switch the popup off again. A popup that
    // is still active grows from its present scale; only an inactive one starts from zero.
    Tweens().Kill(&t);
    if (!popup.ActiveSelf()) t.localScale = {0, 0};
    popup.SetActive(true);
    platform::ScaleTo(Tweens(), t, {1, 1}, kPopupSeconds)->SetEase(platform::Ease::Linear);
}

void Leaderboard_ScrollerController::ShrinkPopup(platform::SceneObject& popup) {
    platform::Transform& t = popup.transform();
    Tweens().Kill(&t);
    if (!popup.ActiveSelf()) return;
    // The popup stays active until the tween completes, so ActiveSelf is still true while it
    // shrinks. The completion holds a reference, so the popup has to outlive the tween.
    platform::ScaleTo(Tweens(), t, {0, 0}, kPopupSeconds)
        ->SetEase(platform::Ease::Linear)
        .OnComplete([&popup] { popup.SetActive(false); });
}

void Leaderboard_ScrollerController::OnDisable() {
    // The screen was closed: its sequences have stopped. A first showing that never got through
    // to the network checks again next time, and nothing is left half-shown.
    if (!_initDone) bHasInit = false;
    LeaderboardController::BoardFetched.Remove(this);
    for (platform::SceneObject* popup :
         {_parts.loadingPopup, _parts.noConnectionPopup, _parts.nameScreen}) {
        if (!popup) continue;
        // Killed before switching off, so no tween goes on scaling a hidden popup. The scale may
        // be left halfway, which GrowPopup corrects by starting an inactive popup from zero.
        Tweens().Kill(&popup->transform());
        popup->SetActive(false);
    }
    if (_parts.scroller) Tweens().Kill(&_parts.scroller->transform());
}

void Leaderboard_ScrollerController::OnDestroy() {
    // BoardFetched is static and outlives this screen; a handler left in it would run with a
    // dangling this.
    LeaderboardController::BoardFetched.Remove(this);
}
