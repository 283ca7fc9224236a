// The player's name on the profile, edited in a text input: shown at once, taken when it has
// three characters once trimmed (stored as typed), put back when it has not, kept apart from the
// leaderboard nickname, and unchanged after a save and a new launch whatever it holds.
#include "online/UpdateUserNameComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/LocalServices.h"
#include "framework/profile/UserController.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "services/ControllerSession.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

// Each test starts with a launch on an empty data folder. A test that calls Launch again gets new
// services, session and scene over the same folder, which is how a restart is played out.
class UpdateUserNameTest : public ::testing::Test {
protected:
    UpdateUserNameTest() { Launch(); }
    ~UpdateUserNameTest() override { Shutdown(); }

    // A launch on the same data folder: the profile is read again from its file.
    void Launch() {
        // Whatever ran before is torn down first, so two launches never have the profile open
        // together. On the first launch there is nothing to reset.
        Shutdown();
        local = std::make_unique<platform::LocalServices>(data.Path(), assets.Path());
        ZYR::ControllerSession::Parts parts;
        // The session gets plain pointers into the local services, so those must outlive it.
        parts.profile = &local->Data();
        parts.options = &local->Preferences();
        session = std::make_unique<ZYR::ControllerSession>(std::move(parts));
        engine = std::make_unique<platform::Engine>(local->Services());
        auto& field = engine->CreateScene("Main").Root().CreateChild("NameField");
        field.transform().size = {300, 60};
        field.AddComponent<platform::Label>();
        input = &field.AddComponent<platform::TextInput>();
        component = &field.AddComponent<UpdateUserNameComponent>();
        // A few frames run here so that the component has put the stored name in the field before
        // a test looks at it.
        engine->RunFor(0.1);
    }
    // Teardown runs in the reverse order of Launch: the engine and session both use the local
    // services, so these go last.
    void Shutdown() {
        engine.reset();
        session.reset();
        local.reset();
    }
    // The player edits the field and leaves it.
    void Edit(const std::string& text) {
        input->Focus();
        // Typing appends to the text already there, so the field is emptied first and ends up
        // holding exactly the given text.
        input->SetText("");
        input->Type(text);
        engine->RunFor(0.05);
        input->Unfocus();
        engine->RunFor(0.05);
    }
    // The reference belongs to the current session, so fetch it again after a Launch instead of
    // keeping it.
    ZYR::User& Player() { return *ZYR::UserController::GetUser(0); }

    // Both folders live as long as the test, not the launch, which lets saved data carry over from
    // one launch to the next.
    platform::testing::TempFolder data;
    platform::testing::TempFolder assets;
    std::unique_ptr<platform::LocalServices> local;
    std::unique_ptr<ZYR::ControllerSession> session;
    std::unique_ptr<platform::Engine> engine;
    // These two point into the engine's scene. Launch sets them anew, and they must not be used
    // after Shutdown.
    platform::TextInput* input = nullptr;
    UpdateUserNameComponent* component = nullptr;
};

// With nothing saved in the folder the profile's name is "Guest".
TEST_F(UpdateUserNameTest, TheStoredNameShowsOnTheFirstFrames) {
    EXPECT_EQ(input->Text(), "Guest");
}

struct NameCase {
    const char* typed;
    bool taken;
};

// "  Al  " trims to two characters and is refused, while "  Ann" trims to three and is stored with
// its spaces. The space inside "A B" counts as a character, and the no-break spaces around the
// last "Al" are trimmed like ordinary ones.
TEST_F(UpdateUserNameTest, ANameIsTakenAsTypedWhenItHasThreeCharactersOnceTrimmed) {
    const NameCase cases[] = {
        {"Al", false},     {"  Al  ", false}, {"   ", false},  {"", false},
        {"\tAl\n", false}, {"Ann", true},     {"  Ann", true}, {"Ann  ", true},
        {"Zoë", true},     {"李小龍", true},  {"A B", true},   {"\u00a0Al\u00a0", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string("[") + c.typed + "]");
        // Profile and component both go back to "Stored" before each case, so a name taken in one
        // case cannot pass for the result of the next.
        Player().SetName("Stored");
        component->SetDisplayName("Stored");
        Edit(c.typed);
        EXPECT_EQ(Player().Name(), c.taken ? c.typed : "Stored");
        EXPECT_EQ(input->Text(), c.taken ? c.typed : "Stored") << "the field shows what is stored";
        EXPECT_EQ(UpdateUserNameComponent::IsValidName(c.typed), c.taken);
    }
}

TEST_F(UpdateUserNameTest, EditingLogsEachStepOfTheEdit) {
    platform::LogCapture log;
    input->Focus();
    engine->RunFor(0.05);
    // The field is not cleared here, so "Bo" lands after the five letters of "Guest" and gives the
    // seven of "GuestBo".
    input->Type("Bo");
    input->Unfocus();
    engine->RunFor(0.05);
    EXPECT_TRUE(
        log.Contains("Input Field has been Selected.\nThe text is: [Guest] with length of [5]."));
    // Each typed character is logged after the text as it stood before it: "Guest", two spaces,
    // then "B".
    EXPECT_TRUE(log.Contains("Guest  B"));
    EXPECT_TRUE(log.Contains("OnValueChange event received. New text is [GuestBo]."));
    EXPECT_TRUE(log.Contains("OnEndEdit event received. text = [GuestBo]."));
    EXPECT_TRUE(log.Contains(
        "Input Field has been Deselected.\nThe text is: [GuestBo] with length of [7]."));
    EXPECT_EQ(Player().Name(), "GuestBo");
}

TEST_F(UpdateUserNameTest, QuotesAndBackslashesComeBackUnchangedAfterASaveAndARestart) {
    // In a raw string the \n is a backslash and an n, not a line break, so the text is full of
    // characters that a file format might escape.
    const std::string name = R"(  "Jo" \ O'Neil\n \\ )";
    Edit(name);
    ASSERT_EQ(Player().Name(), name);
    ASSERT_TRUE(ZYR::UserController::Save());
    // After this the name can only come from the file, and input points at the new scene's field.
    Launch();
    EXPECT_EQ(Player().Name(), name);
    EXPECT_EQ(input->Text(), name);
}

TEST_F(UpdateUserNameTest, TheNameIsNotTheLeaderboardNickname) {
    // The nickname is given a value of its own first, so an edit that wrote to this key would
    // show.
    local->Preferences().SetString("nickName", "Nick");
    Edit("Someone else");
    EXPECT_EQ(local->Preferences().GetString("nickName"), "Nick");
    EXPECT_EQ(Player().Name(), "Someone else");
}

}  // namespace
