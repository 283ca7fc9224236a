/*
 * Runs NotifySend against small shell scripts that play the part of notify-send and gdbus, so no
 * desktop is needed. A script appends the arguments it got to a record file and then acts out one
 * behaviour: a click, a refused option, a failure or an endless wait. The tests start it with
 * Show, let it end with WaitForAll, and collect clicks and failures with Poll, in that order. They
 * then compare the record file, the reported ids and the log with what is expected.
 */
#include "platform/services/NotifySend.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::NotifySend;
using platform::testing::TempFolder;

// Creates the parent folders first, since an ofstream does not. The permissions are set outright
// and not left to the umask, because the lookup test depends on the execute bit being there or
// not.
void WriteFile(const fs::path& file, const std::string& text, bool executable) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    fs::permissions(
        file, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A stand-in notify-send: writes each argument it got on a line of its own, between "[" and "]",
// then runs `then`.
std::string FakeProgram(const fs::path& record, const std::string& then) {
    // The closing "call" line has no brackets, so it can't be mistaken for an argument and
    // counting it counts the runs. It is written before `then`, so a run that fails or never ends
    // is still on record. The path stands between single quotes in the script and so must not
    // contain one.
    return "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" + record.string() +
           "'; done\necho call >> '" + record.string() + "'\n" + then + "\n";
}

TEST(NotifySendTest, FoundOnlyAsAnExecutableInAnAbsoluteFolderOfThePath) {
    TempFolder temp;
    const fs::path plain = temp.Path() / "plain";
    const fs::path tool = temp.Path() / "tool";
    WriteFile(plain / "notify-send", "#!/bin/sh\n", false);
    WriteFile(tool / "notify-send", "#!/bin/sh\n", true);
    // A folder normally has its execute bits set, so a check of those bits alone would take this
    // one for a program.
    fs::create_directories(temp.Path() / "folder" / "notify-send");
    // A relative entry that would find one in the working folder, as PATH "" or "." does.
    const fs::path cwd = fs::current_path();
    // From here on the empty and "." entries of the second case lead to a real executable, so
    // finding nothing there shows that they were skipped and not just fruitless.
    fs::current_path(tool);
    struct Case {
        std::string path;
        std::optional<fs::path> found;
    };
    const std::string folderDir = (temp.Path() / "folder").string();
    // The first case passes over a file that can't be executed and goes on to the next entry. The
    // second has only entries that must not match: relative ones, a folder named notify-send and
    // the plain file. The last shows that a missing folder is skipped and that a trailing slash
    // does no harm.
    for (const Case& c : {
             Case{plain.string() + ":" + tool.string(), tool / "notify-send"},
             Case{"::.:" + folderDir + ":" + plain.string(), std::nullopt},
             Case{"", std::nullopt},
             Case{"/nonexistent:" + tool.string() + "/", tool / "notify-send"},
         }) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(NotifySend::FindOnPath(c.path), c.found);
    }
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow. The checks above are EXPECTs, which carry on after a failure and so still reach this
    // line.
    fs::current_path(cwd);
}

TEST(NotifySendTest, HostileTextStaysTwoPlainArgumentsAndAClickComesBack) {
    TempFolder temp;
    const fs::path record = temp.Path() / "args.txt";
    const fs::path program = temp.Path() / "bin" / "notify-send";
    WriteFile(program, FakeProgram(record, "echo default"), true);
    NotifySend notify(program);

    // The title starts like an option and holds a shell command. Were it parsed as an option or
    // run by a shell, the argument list or the file owned1 would show it.
    const std::string title = "-u critical; touch '" + (temp.Path() / "owned1").string() + "'";
    const std::string body =
        "$(touch " + (temp.Path() / "owned2").string() + ") `id` <b>bold</b> & \"quotes\"\a";
    ASSERT_TRUE(notify.Show("42", title, body));
    notify.WaitForAll();
    std::vector<std::string> opened;
    notify.Poll([&](const std::string& id) { opened.push_back(id); });

    const auto args = Lines(record);
    ASSERT_GE(args.size(), 3u);
    auto dashes = std::find(args.begin(), args.end(), "[--]");
    ASSERT_NE(dashes, args.end()) << "the texts must follow the end of the options";
    // The distance is counted from "[--]" to the end, so the number of options before it may
    // change without breaking the test.
    ASSERT_EQ(args.end() - dashes, 4);  // "--", title, body, "call"
    EXPECT_EQ(dashes[1], "[" + title + "]");
    // The body's markup is escaped, so <b> arrives as &lt;b&gt; and & as &amp;. The quotes stay as
    // they are, and the bell character at the end is gone.
    EXPECT_EQ(dashes[2], "[$(touch " + (temp.Path() / "owned2").string() +
                             ") `id` &lt;b&gt;bold&lt;/b&gt; &amp; \"quotes\"]");
    EXPECT_FALSE(fs::exists(temp.Path() / "owned1"));
    EXPECT_FALSE(fs::exists(temp.Path() / "owned2"));
    EXPECT_EQ(opened, std::vector<std::string>{"42"});
    EXPECT_EQ(notify.Running(), 0u);
}

TEST(NotifySendTest, AnOlderNotifySendWithoutWaitingIsUsedWithoutIt) {
    TempFolder temp;
    const fs::path record = temp.Path() / "args.txt";
    const fs::path program = temp.Path() / "notify-send";
    // "$*" joins the arguments into one string, so the pattern finds --action wherever it stands.
    // The refusal comes after the arguments are recorded, so the refused run is counted too.
    WriteFile(program,
              FakeProgram(record,
                          "case \"$*\" in *--action*) echo \"Unknown option --action\" >&2;"
                          " exit 1;; esac\necho default"),
              true);
    NotifySend notify(program);
    std::vector<std::string> opened;
    auto settle = [&] {
        // One round is not enough: the refused run has to end before the retry can start, and the
        // retry then needs a wait and a poll of its own.
        for (int i = 0; i < 3; ++i) {
            notify.WaitForAll();
            notify.Poll([&](const std::string& id) { opened.push_back(id); });
        }
    };
    LogCapture log;
    notify.Show("1", "First", "one");
    settle();
    notify.Show("2", "Second", "two");
    settle();
    const auto args = Lines(record);
    const auto calls = std::count(args.begin(), args.end(), "call");
    // The first text is recorded twice, once in the refused run and once in the retry. The second
    // goes straight to the form without the options, which makes 2 + 1 = 3 runs and a single
    // --wait.
    EXPECT_EQ(calls, 3) << "one refused try, then each shown once without the options";
    EXPECT_EQ(std::count(args.begin(), args.end(), "[--wait]"), 1);
    EXPECT_EQ(std::count(args.begin(), args.end(), "[First]"), 2);
    EXPECT_EQ(std::count(args.begin(), args.end(), "[Second]"), 1);
    // The script prints "default" in its two accepted runs, the same word that counts as a click
    // in the test above, and here it must be ignored.
    EXPECT_TRUE(opened.empty()) << "a notify-send that cannot wait reports no clicks";
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "notify-send failed"), 0);
}

TEST(NotifySendTest, AfterClearAClickIsNotReportedAndAFailureIsLogged) {
    TempFolder temp;
    const fs::path record = temp.Path() / "args.txt";
    const fs::path waiting = temp.Path() / "waiting" / "notify-send";
    // Waits for its notification until it is stopped; a click that races the stop is printed.
    WriteFile(waiting,
              FakeProgram(record, "trap 'echo default; exit 0' TERM\nwhile :; do sleep 0.05; done"),
              true);
    NotifySend notify(waiting);
    ASSERT_TRUE(notify.Show("7", "Title", "Body"));
    // Clear follows Show at once, so the script may or may not have reached its trap. In both
    // cases id 7 must not come out of the later Poll.
    notify.Clear();
    notify.WaitForAll();
    std::vector<std::string> opened;
    notify.Poll([&](const std::string& id) { opened.push_back(id); });
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(notify.Running(), 0u);

    const fs::path broken = temp.Path() / "broken" / "notify-send";
    WriteFile(broken, "#!/bin/sh\necho 'Cannot connect to the notification daemon' >&2\nexit 3\n",
              true);
    NotifySend failing(broken);
    LogCapture log;
    // The warning has to join the exit status, 3, with what the program wrote to its error output.
    failing.Show("8", "Title", "Body");
    failing.WaitForAll();
    failing.Poll([&](const std::string& id) { opened.push_back(id); });
    EXPECT_EQ(log.Count(platform::LogLevel::Warning,
                        "notify-send failed (status 3): Cannot connect to the notification daemon"),
              1);
    EXPECT_TRUE(opened.empty());
}

TEST(NotifySendTest, ClearAsksTheServerToCloseWhatIsStillOnShow) {
    TempFolder temp;
    const fs::path record = temp.Path() / "args.txt";
    const fs::path closed = temp.Path() / "closed.txt";
    const fs::path program = temp.Path() / "bin" / "notify-send";
    const fs::path gdbus = temp.Path() / "bin" / "gdbus";
    // Prints the server's id at once, as --print-id does, then waits for a click that never comes.
    WriteFile(program, FakeProgram(record, "echo 17\nwhile :; do sleep 0.05; done"), true);
    WriteFile(gdbus, FakeProgram(closed, "exit 0"), true);
    NotifySend notify(program, gdbus);
    ASSERT_TRUE(notify.Show("5", "Gift", "Ready"));
    // Waits up to 200 × 10 ms = 2 s for the script to start. The record file appears with the
    // first argument, before the id is printed, hence the extra pause after the loop.
    for (int i = 0; i < 200 && !fs::exists(record); ++i)
        ::usleep(10000);
    ::usleep(50000);  // the id line follows the arguments
    // This Poll picks up the printed id 17, which Clear needs to name the notification to close.
    // The empty callback would throw if it were called, so it also stands for "no click here".
    notify.Poll({});
    notify.Clear();
    notify.WaitForAll();
    notify.Poll({});

    std::vector<std::string> expected;
    for (const auto& a : NotifySend::CloseArguments(17))
        expected.push_back("[" + a + "]");
    expected.push_back("call");
    EXPECT_EQ(Lines(closed), expected);
    // The list above is built from CloseArguments itself, so a wrong id or type would be wrong on
    // both sides and go unseen. This line pins the ninth argument to a literal.
    EXPECT_EQ(expected[8], "[uint32 17]");
    EXPECT_EQ(notify.Running(), 0u);
    const auto shown = Lines(record);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "[--print-id]"), shown.end());

    // Without a gdbus nothing is asked, and the program still stops waiting.
    fs::remove(closed);
    // Built without the second path. The closed file was removed just before, so if it exists at
    // the end, this object's Clear caused it.
    NotifySend unclosable(program);
    ASSERT_TRUE(unclosable.Show("6", "Gift", "Ready"));
    ::usleep(100000);
    unclosable.Clear();
    unclosable.WaitForAll();
    unclosable.Poll({});
    EXPECT_FALSE(fs::exists(closed));
    EXPECT_EQ(unclosable.Running(), 0u);
}

}  // namespace
