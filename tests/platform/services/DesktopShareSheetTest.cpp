#include "platform/services/DesktopShareSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/InviteLinkSettings.h"
#include "platform/services/LinkUrl.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::DesktopShareSheet;
using platform::LinkUrl;

TEST(DesktopShareSheetTest, TheLinkGoesToTheClipboardAndTheMailIsOneArgumentWithNoShell) {
    platform::testing::TempFolder temp;
    const fs::path record = temp.Path() / "args.txt";
    const fs::path opener = temp.Path() / "bin" / "xdg-open";
    fs::create_directories(opener.parent_path());
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '"
                          << record.string() << "'; done\n";
    fs::permissions(opener, fs::perms::owner_all);
    platform::NullClipboard clipboard;
    DesktopShareSheet sheet(clipboard, opener);

    ASSERT_TRUE(sheet.Share("hangman://open?gameData=ZYRQJCP1LENDZYRQJCP", "Solve it"));
    EXPECT_EQ(clipboard.Text(), "hangman://open?gameData=ZYRQJCP1LENDZYRQJCP");

    const std::string subject = "Solve it; $(touch " + (temp.Path() / "owned").string() + ")";
    ASSERT_TRUE(sheet.Mail(subject, "Caf\u00e9 & more\nhangman://open?gameData=x"));
    sheet.WaitForAll();
    std::ifstream in(record);
    std::string line, all;
    int lines = 0;
    while (std::getline(in, line)) {
        all = line;
        ++lines;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(
        all,
        "[" + DesktopShareSheet::MailtoUrl(subject, "Caf\u00e9 & more\nhangman://open?gameData=x") +
            "]");
    EXPECT_EQ(all.rfind("[mailto:?subject=Solve%20it%3B%20%24%28touch", 0), 0u) << all;
    EXPECT_NE(all.find("&body=Caf%C3%A9%20%26%20more%0Ahangman%3A%2F%2F"), std::string::npos);
    EXPECT_FALSE(fs::exists(temp.Path() / "owned"));

    DesktopShareSheet noMail(clipboard, std::nullopt);
    EXPECT_FALSE(noMail.Mail("a", "b"));
}

TEST(LinkUrlTest, OnlyOurTwoFormsAndOnlyGameDataAreRead) {
    platform::InviteLinkSettings settings;
    settings.webHost = "games.example";
    settings.webPath = "/{template}/open";
    struct Case {
        std::string url;
        std::optional<std::string> gameData;  // nothing: refused
    };
    for (const Case& c : {
             Case{"hangman://open?gameData=AB%20C+D", "AB C D"},
             Case{"HANGMAN://OPEN/?x=1&gameData=1&gameData=2#frag", "1"},
             Case{"https://games.example/hgmn/open?gameData=Z", "Z"},
             Case{"hangman://open", ""},
             Case{"https://games.example/other/open?gameData=Z", std::nullopt},
             Case{"https://games.example.evil/hgmn/open?gameData=Z", std::nullopt},
             Case{"http://games.example/hgmn/open?gameData=Z", std::nullopt},
             Case{"hangman://opener?gameData=Z", std::nullopt},
             Case{"hangman://open?gameData=%4", std::nullopt},
             Case{"file:///etc/passwd", std::nullopt},
         }) {
        SCOPED_TRACE(c.url);
        const auto parsed = LinkUrl::Parse(c.url, settings);
        ASSERT_EQ(parsed.parameters.has_value(), c.gameData.has_value()) << parsed.problem;
        if (!c.gameData) continue;
        const auto it = parsed.parameters->find("gameData");
        EXPECT_EQ(it == parsed.parameters->end() ? "" : it->second, *c.gameData);
        EXPECT_LE(parsed.parameters->size(), 1u);
    }
    const platform::LinkParameters p{{"gameData", "ZYRQJCP 1L"}};
    EXPECT_EQ(LinkUrl::WebForm(p, settings),
              "https://games.example/hgmn/open?gameData=ZYRQJCP%201L");
    EXPECT_EQ(LinkUrl::Parse(LinkUrl::WebForm(p, settings), settings).parameters, p);
    EXPECT_EQ(LinkUrl::Parse(LinkUrl::AppForm(p), settings).parameters, p);
}

}  // namespace
