#!/usr/bin/env bash
# Plays the real game in a window under Xvfb with synthetic input, as a player would: answer the
# first launch's language list (tap English, confirm with Enter), then the consent popups that
# follow it (of age; no to ads and statistics), press play,
# type the answers of four rounds in a row (learnt through the test-only answer file) to reach the
# chest screen, open the chest, go on, lose a round with wrong letters, take the next game, claim
# the shop's free gift and quit. The store must then hold the score and coins paid, and a restart
# must keep them and not bring back a puzzle already played. Screenshots are checked for size,
# content, the drawn figure and the buttons of each screen.
# Usage: windowed_round.sh HANGMAN_BINARY OUTPUT_DIR
set -euo pipefail

binary="$1"
out="$2"
ask_language=yes  # this script is a real first launch, questions and all
ask_consent=yes
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display
start_game

wait_for 20 test -s "$answer_file" || fail "the game wrote no answer of a prepared round"
# A new player is asked for the language before anything else; the system's is marked.
wait_for 30 languages_shown || fail "the first launch did not ask for the language"
sleep 0.6
shot languages
[ "$(colours languages)" -gt 50 ] || fail "the language list looks blank"
mostly languages "$(( width / 2 ))" "$(main_y -210)" orange && fail "PLAY shows through the language list"
english_row=(300 "$(main_y 140)")  # second row: Deutsch, English, Español, ...
click "${english_row[@]}"
sleep 0.8
[ "$(stored bHasSelectedLanguage)" = "1" ] || fail "choosing English did not store the answer"
xdotool key Return  # Enter confirms the marked language and closes the list
# Then, and only then, the consent popups: the age question (orange "16 or older" above the blue
# "under 16"), a thank-you, the ads question (green "yes" above grey "no"). This player says no.
age_over=(115 490)
ads_yes=(115 570)
ads_no=(115 665)
wait_for 10 shown_at consent_age "${age_over[@]}" orange || fail "the age question did not follow the language"
[ -z "$(stored ads_age_asked)" ] || fail "the age was stored before it was answered"
click "${age_over[@]}"
wait_for 10 shown_at consent_ads "${ads_yes[@]}" g || fail "the ads question did not follow the age"
click "${ads_no[@]}"
sleep 0.6
[ "$(stored ads_age_asked)" = "1" ] && [ "$(stored CONSENT)" = "0" ] && [ "$(stored ads_age)" = "0" ] &&
    [ "$(stored ads_consent)" = "0" ] ||
    fail "the answers were not stored: age asked '$(stored ads_age_asked)', consent '$(stored CONSENT)'"
[ "$(stored ZYR_AppConsent)" = '{"advertisingConsent":2,"notificationConsent":2,"analyticsConsent":2}' ] ||
    fail "the consent record is '$(stored ZYR_AppConsent)'"
# The loading screens fade away; a slow build (sanitizers) takes longer, so wait until the
# orange PLAY button is there.
wait_for 30 play_shown || fail "the main view with its PLAY button did not appear after the language"
[ "$(stored CurrentLanguageCode)" = "en" ] || fail "the game does not play the chosen English"
sleep 0.5
shot main
[ "$(identify -format %wx%h "$out/main.png")" = "${width}x${height}" ] || fail "main view screenshot has the wrong size"
[ "$(colours main)" -gt 50 ] || fail "main view looks blank"

click $(( width / 2 )) "$(main_y -210)"   # PLAY
sleep 2
played=()

# Four wins in a row: three round-clear cards, then the chest screen.
for win in 1 2 3 4; do
    current="$(answer)"
    played+=("$current")
    type_word "$current"
    [ "$win" -eq 4 ] && break
    wait_for 10 answer_changed "$current" || fail "typing '$current' did not win round $win"
    if [ "$win" -eq 1 ]; then
        sleep 1.2
        shot round_clear
        [ "$(colours round_clear)" -gt 50 ] || fail "the round-clear card looks blank"
    fi
    sleep 3.5  # the card goes and the next grid fades in
done
echo "won four rounds: ${played[*]}"
next_button=(165 850)
wait_for 20 shown_at chest "${next_button[@]}" g || fail "four wins did not open the chest screen"
sleep 6  # the chest screen pays its score and coins
shot chest
click 270 743  # OPEN CHEST: the first one is free
sleep 1.5
shot chest_open
sleep 2.5
click "${next_button[@]}"
wait_for 10 answer_changed "${played[3]}" || fail "NEXT on the chest screen started no new round"
fifth="$(answer)"
played+=("$fifth")
sleep 2.5  # the gallows comes back up and the grid fades in

# Six letters that are not in the fifth answer lose it.
shot game_start
figure="150x230+150+130"
before="$(dark_pixels game_start "$figure")"
wrong=""
for letter in q x z j v k w y f b h p; do
    case "$fifth" in *"${letter^^}"*) ;; *) wrong+="$letter" ;; esac
done
wrong="${wrong:0:6}"
[ ${#wrong} -eq 6 ] || fail "could not find six wrong letters for '$fifth'"
xdotool type --delay 150 "$wrong"
sleep 1.5
shot defeat
after="$(dark_pixels defeat "$figure")"
echo "pencil pixels in the figure's box: $before before, $after after the defeat"
[ "$after" -gt $(( before + 300 )) ] || fail "the figure was not drawn on the defeat"
# No advertisement after a no to ads: the defeat screen offers the next game only.
next_game=(125 780)
wait_for 10 shown_at defeat_screen "${next_game[@]}" orange || fail "the defeat screen offered no next game"
sleep 4
shot defeat_screen
click "${next_game[@]}"
wait_for 10 answer_changed "$fifth" || fail "'Next game' started no new round"
sleep 3

# The shop's free gift, and its coins popup.
click 490 50
sleep 1
shot shop
click 270 424
sleep 1.5
shot coins_popup
click 270 566   # OK
sleep 0.6
click 270 694   # Back
sleep 0.6
kill -0 "$game_pid" 2>/dev/null || fail "the game stopped"

# Quit the ordinary way (SIGTERM saves) and read what was kept.
quit_game
score="$(stored _score)"
coins="$(stored _coins)"
echo "stored after quitting: score $score, coins $coins, chests opened $(stored _chestsOpened)"
[ "$score" = "15" ] || fail "a perfect chest screen should have paid 15 score, the store has '$score'"
# 250 to start, 20 on the perfect chest screen, 300 from the chest, 200 from the gift.
[ "$coins" = "770" ] || fail "expected 770 coins, the store has '$coins'"
[ "$(stored _chestsOpened)" = "1" ] || fail "the opened chest was not kept"
# The player said no: nothing of the whole session went to analytics.
for record in engine attribution; do
    [ -s "$data/analytics/$record.jsonl" ] && fail "analytics were recorded after a no: $(head -3 "$data/analytics/$record.jsonl")"
done

# A restart keeps the coins and the score and does not bring a played puzzle back.
: >"$answer_file"
start_game game2.log
wait_for 20 test -s "$answer_file" || fail "the restarted game prepared no round"
again="$(answer)"
for p in "${played[@]}"; do
    [ "$again" != "$p" ] || fail "the restart brought back '$p', already played"
done
wait_for 30 play_shown || fail "the restarted game did not show its main view"
languages_shown && fail "the second launch asked for the language again"
shown_at consent_again "${age_over[@]}" orange && fail "the second launch asked for consent again"
quit_game
[ "$(stored _score)" = "15" ] && [ "$(stored _coins)" = "770" ] ||
    fail "the restart lost score or coins: $(stored _score) / $(stored _coins)"
echo "restart: next round '$again', score and coins kept"
echo "windowed round: ok"
