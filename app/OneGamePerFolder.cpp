/*
 * Settles at start-up whether this launch plays on the data folder or passes its command line on.
 * The lock is taken first and its state picks the path: the holder opens a HandOver to listen, a
 * second launch sends its arguments and sets an exit code, and a folder that cannot be locked is
 * played without listening. The caller reads ExitCode() after construction and goes on only when
 * it is empty.
 */
#include "app/OneGamePerFolder.h"

#include <ostream>

#include "app/HandOver.h"
#include "platform/core/Log.h"

namespace app {
namespace {

std::string Quoted(const std::vector<std::string>& args) {
    std::string out;
    for (const std::string& a : args) {
        if (!out.empty()) out += ' ';
        // An argument that is empty or holds white space or a quote is put in quotes, so a b as
        // one argument is logged as "a b". Quotes inside are not escaped; the text is for the log
        // only.
        out += a.find_first_of(" \t\n\"'") == std::string::npos && !a.empty() ? a : "\"" + a + "\"";
    }
    return out;
}

void Logged(const std::vector<std::string>& args) {
    platform::Log::Info("A second launch handed over its command line: " +
                        (args.empty() ? std::string("(nothing)") : Quoted(args)));
}

}  // namespace

OneGamePerFolder::OneGamePerFolder(const std::filesystem::path& folder,
                                   const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err)
    : _lock(folder) {
    switch (_lock.GetState()) {
        case InstanceLock::State::Held:
            // _receiver is looked up at each call, so one set later with SetReceiver still takes
            // effect. The callback keeps this, which is sound because the object can be neither
            // copied nor moved.
            _handOver = std::make_unique<HandOver>(folder, [this](const auto& handed) {
                Logged(handed);
                if (_receiver) _receiver(handed);
            });
            if (!_handOver->Listening())
                platform::Log::Warning("a second launch cannot hand over to this game: " +
                                       _handOver->Error());
            break;
        case InstanceLock::State::TakenByAnother: {
            std::string why;
            if (HandOver::Send(folder, args, why)) {
                out << "Hangman is already running; your command line was handed to it.\n";
                _exitCode = 0;
            } else {
                err << "hangman: Hangman is already running on " << folder.string()
                    << ", and it could not be reached (" << why << ").\n";
                _exitCode = 1;
            }
            break;
        }
        case InstanceLock::State::Unavailable:
            // A folder we cannot lock (read-only, say) is still played; only a second game on
            // it would go unnoticed.
            platform::Log::Warning("cannot lock the data folder " + folder.string() + ": " +
                                   _lock.Error());
            break;
    }
}

// Defined here because the header only declares HandOver, and unique_ptr needs the whole type to
// delete it.
OneGamePerFolder::~OneGamePerFolder() = default;

void OneGamePerFolder::Poll() {
    // Null unless this launch holds the lock.
    if (_handOver) _handOver->Poll();
}

}  // namespace app
