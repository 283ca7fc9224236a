# Shared pieces of the windowed end-to-end tests: a private Xvfb display, the game started on a
# fresh data folder, screenshots and pixel probes, synthetic input and the store's values.
# Source it after setting `binary` and `out`; it sets `data`, `answer_file`, `width`, `height`.
# Every script that sources it gets the cleanup of the display, the game and the data folder.

mkdir -p "$out"
rm -f "$out"/*.png
data="$(mktemp -d)"
answer_file="$data/answer.txt"
display=":$((100 + RANDOM % 800))"
width=540
height=960

cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$data/game.log" ] && tail -20 "$data/game.log"
    exit 1
}

start_display() {
    Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# A new player is asked for the game language on the first launch. Scripts about something else
# start as a player who has answered (the store holds the answer before the game starts); a
# script that sets ask_language=yes before its first start_game answers the list itself.
ask_language="${ask_language:-no}"
seed_language_answer() {
    sqlite3 "$data/preferences.sqlite" \
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
         INSERT OR IGNORE INTO prefs (key, type, value) VALUES ('bHasSelectedLanguage', 0, 1);"
}

# The same for the consent popups that follow the language question: scripts about something else
# start as a player of age who has agreed; one that sets ask_consent=yes answers them itself.
ask_consent="${ask_consent:-no}"
seed_consent_answer() {
    sqlite3 "$data/preferences.sqlite" \
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
         INSERT OR IGNORE INTO prefs (key, type, value) VALUES
           ('ZYR_AppConsent', 2, '{\"advertisingConsent\":1,\"notificationConsent\":1,\"analyticsConsent\":1}'),
           ('CONSENT', 0, 1), ('ads_age_asked', 0, 1), ('ads_consent', 0, 1);"
}

# The games of these scripts never reach a leaderboard server of this machine: they talk to the
# server their script starts (a script sets online_root before its first start_game), or to a
# port where nothing answers, so their leaderboard says it has no connection.
online_root="${online_root:-http://127.0.0.1:9/}"

# start_game [LOG_NAME] [EXTRA_ARGS...]: the game in a window on the data folder, loading hold
# skipped, answers written to the answer file; sets game_pid.
start_game() {
    local log="${1:-game.log}"
    shift || true
    [ "$ask_language" = yes ] || seed_language_answer
    [ "$ask_consent" = yes ] || seed_consent_answer
    SDL_AUDIODRIVER=dummy HANGMAN_ONLINE_DATABASE="$online_root" \
        HANGMAN_ONLINE_SIGNUP_HOST="$online_root" HANGMAN_ONLINE_TOKEN_HOST="$online_root" \
        "$binary" --data-dir "$data" --window "${width}x${height}" \
        --skip-loading-hold --test-answer-file "$answer_file" "$@" >"$data/$log" 2>&1 &
    game_pid=$!
}

# Quits the game the ordinary way (SIGTERM saves) and waits until it is gone.
quit_game() {
    kill -TERM "$game_pid"
    wait_for 10 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "the game did not quit on SIGTERM"
    game_pid=""
}

wait_for() {  # wait_for SECONDS COMMAND...: polls until the command succeeds
    local limit=$(( $1 * 10 )); shift
    for _ in $(seq "$limit"); do "$@" && return 0; sleep 0.1; done
    return 1
}
shot() { import -window root "$out/$1.png"; }
# The colour of one pixel as "r,g,b".
pixel() { convert "$out/$1.png" -format "%[fx:int(255*u.p{$2,$3}.r)],%[fx:int(255*u.p{$2,$3}.g)],%[fx:int(255*u.p{$2,$3}.b)]" info:; }
colours() { convert "$out/$1.png" -format %k info:; }
# Dark pencil pixels inside a region WxH+X+Y of a screenshot.
dark_pixels() { convert "$out/$1.png" -crop "$2" +repage -threshold 40% -negate -format "%[fx:int(mean*w*h)]" info:; }
# Screen pixel of a world point of the game (the window fills the screen, 1:1, centre at the view's centre).
main_y() { echo $(( height / 2 - $1 )); }

# The main view with its orange PLAY button is on screen.
play_shown() {
    shot main
    local rgb r g b
    rgb="$(pixel main $(( width / 2 )) "$(main_y -210)")"
    IFS=, read -r r g b <<<"$rgb"
    [ "$r" -gt 200 ] && [ "$g" -gt 120 ] && [ "$g" -lt 200 ] && [ "$b" -lt 110 ]
}

# The first launch's language list is on screen: its orange "Done" under the list, where the main
# view shows the paper between its two small buttons.
languages_shown() { shown_at languages $(( width / 2 - 80 )) "$(main_y -310)" orange; }

answer() { cat "$answer_file"; }
answer_changed() { [ "$(answer)" != "$1" ]; }
type_word() { xdotool type --delay 120 "$(echo "$1" | tr -d ' ' | tr '[:upper:]' '[:lower:]')"; }
click() { xdotool mousemove "$1" "$2" click 1; }
# Whether the pixel of the last screenshot NAME at X,Y is mostly the given channel (r, g or b).
mostly() {
    local rgb r g b
    rgb="$(pixel "$1" "$2" "$3")"
    IFS=, read -r r g b <<<"$rgb"
    case "$4" in
        g) [ "$g" -gt $(( r + 30 )) ] && [ "$g" -gt $(( b + 30 )) ] ;;
        orange) [ "$r" -gt 200 ] && [ "$b" -lt 140 ] && [ "$r" -gt $(( g + 40 )) ] ;;
    esac
}
shown_at() { shot "$1"; mostly "$1" "$2" "$3" "$4"; }
stored() { sqlite3 "$data/preferences.sqlite" "SELECT value FROM prefs WHERE key='$1'"; }
