#pragma once
// The leaderboard screen's logic: the connection check when the screen first opens (retried
// every second while offline), the nickname popup, the send-then-fetch sequence, and the rows
// of the board for the recycling list view, scrolled to the player's own row.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/TopScore.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class LeaderboardController;

namespace platform {
class Button;
class Label;
class RecyclingListView;
class TextInput;
}  // namespace platform

class Leaderboard_ScrollerController : public platform::Component {
public:
    static constexpr float kCellViewSize = 100;
    static constexpr const char* kNickNameKey = "nickName";
    static constexpr float kPopupSeconds = 0.25f;
    static constexpr float kScrollSeconds = 0.5f;
    // How long a send may go unanswered before the board is fetched anyway (frame time).
    static constexpr double kSendPatience = 5.0;

    // What the screen works on, given by the scene before it comes alive.
    struct Parts {
        platform::RecyclingListView* scroller = nullptr;
        // Builds an empty row; the row must carry a Leaderboard_CellView.
        platform::Prefab cellViewPrefab;
        LeaderboardController* leaderboard = nullptr;
        platform::SceneObject* loadingPopup = nullptr;
        platform::SceneObject* nameScreen = nullptr;
        platform::SceneObject* noConnectionPopup = nullptr;
        platform::Button* confirmButton = nullptr;
        platform::TextInput* nameInput = nullptr;
        platform::Label* nickNameText = nullptr;
        platform::Label* scoreText = nullptr;
        // The session's total score.
        std::function<int()> topScore;
    };
    void Attach(Parts parts) { _parts = std::move(parts); }

    // The records shown, best first.
    std::vector<TopScore> _data;
    bool bHasInit = false;
    bool scoreSent = false;

    // The screen was shown.
    void OnShowScreen();
    // The nickname popup's confirm button (and Enter in its input).
    void ConfirmName();
    void ShowNameScreen();
    void FetchTopScores();
    // Sends the player's record without waiting for the answer.
    void AddScore();
    void GoToSelf(bool bInstant);
    void GoToTop();

    // The list's data source.
    int GetNumberOfCells() const { return static_cast<int>(_data.size()); }
    float GetCellViewSize(int dataIndex) const;
    void GetCellView(platform::SceneObject& row, int dataIndex);

    // A nickname the confirm button takes: more than two characters once trimmed.
    static bool IsAcceptableNickname(const std::string& text);
    std::string NickName() const;
    // The first row that is the player's own, or 0.
    int SelfIndex() const;
    bool SendSequenceRunning() const { return _sendSequence.IsRunning(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Sequence TryInit();
    void ShowScreenB();
    platform::Sequence SendScoreAndUpdate();
    void StartSendScoreAndUpdate();
    void OnBoardFetched(const std::vector<TopScore>& scores);
    void ShowNickName();
    void ShowScore();
    void UpdateConfirmButton(const std::string& text);
    void ScrollToIndex(int index, bool bInstant);
    // The popups grow from nothing and shrink away, linearly.
    void GrowPopup(platform::SceneObject& popup);
    void ShrinkPopup(platform::SceneObject& popup);
    void ShowLoadingPopup();

    Parts _parts;
    bool _initDone = false;
    platform::RoutineHandle _initSequence;
    platform::RoutineHandle _sendSequence;
    float _scrollProgress = 0;
};
