// The scene's fixed texts follow the interface language, and fall back to their English text
// where a table lacks the key.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "support/GameFixture.h"

namespace {

class LocalizedLabelTest : public testing_support::GameFixture {
protected:
    std::string NextLabel() {
        auto* label = Engine().Find("Main/GameView/ChestScreen/Sheet/Card/NextButton/Label");
        return label ? label->GetComponent<platform::Label>()->Text() : "(no label)";
    }
};

}  // namespace

TEST_F(LocalizedLabelTest, FixedTextsFollowTheInterfaceLanguage) {
    WriteAsset("Localization/es.json", "{\"Game.Clue\":\"Pista\",\"Chest.Next\":\"SIGUIENTE\"}");
    Launch();
    EXPECT_EQ(NextLabel(), "NEXT");  // the English table of the test lacks the key
    Localization().SetLanguage("es");
    EXPECT_EQ(NextLabel(), "SIGUIENTE");
    Localization().SetLanguage("en");
    EXPECT_EQ(NextLabel(), "NEXT");
}
