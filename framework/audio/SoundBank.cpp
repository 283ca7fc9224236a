/*
 * Synthesises the game's effects and music from tones instead of reading sound files. Small
 * helpers shape single tones, each maker mixes some of them into a buffer, and Finish scales the
 * buffer and turns it into a clip. The effects are made when a bank is constructed, the two music
 * loops only when Music is first called. AssignTo then hands the effects to an audio controller's
 * lists.
 */
#include "framework/audio/SoundBank.h"

#include "platform/audio/ToneSynth.h"

namespace ZYR {
namespace {

using platform::Envelope;
using platform::NoteFrequency;
using platform::Tone;
using platform::ToneBuffer;
using platform::Waveform;

// Effects peak well below full scale: they play over music and over each other.
constexpr float kEffectPeak = 0.7f;
constexpr float kMusicPeak = 0.5f;
constexpr int kMusicRate = platform::AudioClip::kSampleRate / 2;

// Notes are numbered in semitones, with 60 a C and 12 to the octave. Callers lay plucks over one
// another by spacing the starts closer than the hold.
Tone Pluck(int note, float start, float hold = 0.08f, float gain = 0.3f) {
    Tone t;
    t.start = start;
    t.hold = hold;
    t.frequency = NoteFrequency(note);
    t.gain = gain;
    t.octave = 0.25f;
    t.envelope = Envelope{0.004f, 0.12f, 0.2f, 0.15f};
    return t;
}

// A tone that glides from one frequency to another, in hertz. Callers override the wave, gain or
// envelope afterwards where the defaults do not suit.
Tone Sweep(float from, float to, float hold, float start = 0) {
    Tone t;
    t.start = start;
    t.hold = hold;
    t.frequency = from;
    t.glideTo = to;
    t.envelope = Envelope{0.005f, 0.2f, 0.7f, 0.05f};
    return t;
}

// Normalising sets the clip's loudness by its peak, so the gains of the tones only decide their
// balance within one buffer. The buffer itself is changed.
platform::AudioClipPtr Finish(ToneBuffer& buffer, const char* name, float peak = kEffectPeak) {
    return buffer.Normalize(peak).ToClip(name);
}

platform::AudioClipPtr MakeKeyTap() {
    ToneBuffer b(0.07f);
    Tone tick = Sweep(1100, 900, 0.01f);
    tick.envelope = Envelope{0.002f, 0.02f, 0, 0.03f};
    b.Add(tick);
    // The same short tick again, starting an octave lower (550 against 1100 Hz) and quieter, to
    // give the tap some body.
    tick.frequency = 550;
    tick.glideTo = 500;
    tick.wave = Waveform::Triangle;
    tick.gain = 0.15f;
    b.Add(tick);
    return Finish(b, "KeyTap", 0.5f);
}

platform::AudioClipPtr MakeLetterRight() {
    ToneBuffer b(0.4f);
    // The second note is seven semitones higher and starts at 0.07 s, just before the first one's
    // hold of 0.08 s ends.
    b.Add(Pluck(76, 0)).Add(Pluck(83, 0.07f, 0.1f));
    return Finish(b, "LetterRight");
}

platform::AudioClipPtr MakeLetterWrong() {
    ToneBuffer b(0.4f);
    Tone bonk = Sweep(260, 180, 0.15f);
    bonk.wave = Waveform::Triangle;
    bonk.envelope = Envelope{0.01f, 0.15f, 0.4f, 0.12f};
    b.Add(bonk);
    // Copies the falling tone's timing and envelope, so both voices move together, this one about
    // an octave lower.
    Tone body = bonk;
    body.wave = Waveform::Sine;
    body.frequency = 130;
    body.glideTo = 95;
    body.gain = 0.2f;
    b.Add(body);
    return Finish(b, "LetterWrong", 0.6f);
}

platform::AudioClipPtr MakeWordFound() {
    ToneBuffer b(0.5f);
    // A rising C major triad, with the last note held longest.
    b.Add(Pluck(72, 0)).Add(Pluck(76, 0.06f)).Add(Pluck(79, 0.12f, 0.15f));
    return Finish(b, "WordFound");
}

platform::AudioClipPtr MakeVictory(bool grand) {
    ToneBuffer b(grand ? 1.8f : 1.4f);
    const std::initializer_list<int> run = {72, 76, 79};
    const std::initializer_list<int> longRun = {67, 72, 76, 79, 84};
    // Both operands are named lists of the same type, so this binds to one of them without a
    // temporary.
    const auto& notes = grand ? longRun : run;
    float at = 0;
    for (int note : notes) {
        b.Add(Pluck(note, at, 0.12f));
        at += grand ? 0.08f : 0.1f;
    }
    Tone chord;
    // The chord follows the run: three notes 0.1 s apart put it at 0.32 s, five notes 0.08 s apart
    // at 0.42 s.
    chord.start = at + 0.02f;
    chord.hold = 0.5f;
    chord.gain = 0.14f;
    chord.wave = Waveform::Triangle;
    chord.envelope = Envelope{0.02f, 0.4f, 0.5f, 0.5f};
    b.Chord(chord, {72, 76, 79, 84});
    // Start, hold and envelope carry over, so these softer high notes sound together with the
    // chord below them.
    chord.wave = Waveform::Sine;
    chord.gain = 0.08f;
    chord.octave = 0.3f;
    b.Chord(chord, {84, 88});
    return Finish(b, grand ? "VictoryChallenge" : "Victory", 0.75f);
}

platform::AudioClipPtr MakeDefeat() {
    ToneBuffer b(1.8f);
    const int notes[] = {67, 66, 65, 64};
    // Four falling semitones, 0.28 s apart. The last starts at 0.84 s and is held to 1.34 s, which
    // leaves 0.46 s of the buffer for its tail; a longer hold needs a longer buffer.
    for (int i = 0; i < 4; ++i) {
        Tone t;
        t.start = 0.28f * static_cast<float>(i);
        t.hold = i == 3 ? 0.5f : 0.22f;
        t.frequency = NoteFrequency(notes[i]);
        t.gain = 0.3f;
        t.wave = Waveform::Triangle;
        t.envelope = Envelope{0.02f, 0.3f, 0.6f, i == 3 ? 0.45f : 0.08f};
        b.Add(t);
    }
    return Finish(b, "Defeat", 0.6f);
}

platform::AudioClipPtr MakeButton() {
    ToneBuffer b(0.1f);
    Tone t = Pluck(76, 0, 0.03f);
    t.envelope = Envelope{0.003f, 0.04f, 0.3f, 0.06f};
    t.octave = 0.3f;
    b.Add(t);
    return Finish(b, "Button", 0.6f);
}

platform::AudioClipPtr MakePlayButton() {
    ToneBuffer b(0.3f);
    b.Add(Pluck(72, 0, 0.05f)).Add(Pluck(79, 0.07f, 0.08f));
    return Finish(b, "PlayButton");
}

platform::AudioClipPtr MakeRoundStart() {
    ToneBuffer b(0.9f);
    // The four notes climb at 0.1 s steps, and the last is held to 0.6 s, leaving the rest of the
    // buffer for it to die away.
    b.Add(Pluck(67, 0)).Add(Pluck(72, 0.1f)).Add(Pluck(76, 0.2f)).Add(Pluck(79, 0.3f, 0.3f));
    return Finish(b, "RoundStart");
}

// A pluck with a stronger octave (0.4 against 0.25) and its own envelope, for a more metallic
// ring. The gain stays at Pluck's default.
Tone Bell(int note, float start, float hold) {
    Tone t = Pluck(note, start, hold);
    t.octave = 0.4f;
    t.envelope = Envelope{0.003f, 0.2f, 0.1f, 0.25f};
    return t;
}

platform::AudioClipPtr MakeCoins() {
    ToneBuffer b(0.6f);
    b.Add(Bell(83, 0, 0.06f)).Add(Bell(88, 0.07f, 0.25f));
    return Finish(b, "Coins");
}

platform::AudioClipPtr MakeCoinsSpent() {
    ToneBuffer b(0.5f);
    // Falls in pitch where MakeCoins rises, so gaining and spending can be told apart by ear.
    b.Add(Bell(88, 0, 0.04f)).Add(Bell(84, 0.06f, 0.04f)).Add(Bell(81, 0.12f, 0.1f));
    return Finish(b, "CoinsSpent", 0.6f);
}

platform::AudioClipPtr MakeRewardChest() {
    ToneBuffer b(1.1f);
    float at = 0;
    for (int note : {72, 76, 79, 84, 88}) {
        b.Add(Bell(note, at, 0.08f));
        at += 0.06f;
    }
    Tone shimmer;
    // The five bells leave this at 0.3 s, while the last one, started at 0.24 s, is still held, so
    // the shimmer grows out of the run without a gap.
    shimmer.start = at;
    shimmer.hold = 0.3f;
    shimmer.gain = 0.1f;
    shimmer.envelope = Envelope{0.05f, 0.3f, 0.4f, 0.35f};
    b.Chord(shimmer, {84, 88, 91});
    return Finish(b, "RewardChest");
}

platform::AudioClipPtr MakeHeartBeat() {
    ToneBuffer b(0.6f);
    Tone lub = Sweep(65, 45, 0.06f);
    lub.gain = 0.5f;
    lub.octave = 0.5f;  // small speakers hardly play 60 Hz; the octave carries it
    lub.envelope = Envelope{0.005f, 0.06f, 0.3f, 0.1f};
    b.Add(lub);
    // The second beat keeps the hold, octave and envelope of the first, but comes 0.22 s later,
    // lower and quieter.
    Tone dub = lub;
    dub.start = 0.22f;
    dub.frequency = 60;
    dub.glideTo = 42;
    dub.gain = 0.35f;
    b.Add(dub);
    return Finish(b, "HeartBeat", 0.8f);
}

platform::AudioClipPtr MakeTimeExtra() {
    ToneBuffer b(0.65f);
    // The sweep climbs one octave in its 0.15 s hold, and the bell answers at 0.17 s.
    Tone rise = Sweep(500, 1000, 0.15f);
    rise.gain = 0.2f;
    b.Add(rise).Add(Bell(84, 0.17f, 0.2f));
    return Finish(b, "TimeExtra");
}

platform::AudioClipPtr MakeKeyJingle() {
    ToneBuffer b(0.55f);
    for (int i = 0; i < 3; ++i) {
        // Gives the notes 93, 88, 93 at 0, 0.07 and 0.14 s.
        Tone t = Bell(i % 2 == 0 ? 93 : 88, 0.07f * static_cast<float>(i), 0.05f);
        t.wave = Waveform::Triangle;
        t.gain = 0.22f;
        b.Add(t);
    }
    return Finish(b, "KeyJingle", 0.6f);
}

platform::AudioClipPtr MakeHint() {
    ToneBuffer b(0.55f);
    float at = 0;
    for (int note : {79, 83, 86, 91}) {
        b.Add(Bell(note, at, 0.05f));
        at += 0.05f;
    }
    return Finish(b, "Hint", 0.6f);
}

platform::AudioClipPtr MakeNoHints() {
    ToneBuffer b(0.35f);
    // Two equal low buzzes; with a hold of 0.06 s and starts 0.14 s apart they are heard as
    // separate.
    for (float at : {0.0f, 0.14f}) {
        Tone buzz;
        buzz.start = at;
        buzz.hold = 0.06f;
        buzz.frequency = NoteFrequency(55);
        buzz.wave = Waveform::Triangle;
        buzz.envelope = Envelope{0.008f, 0.1f, 0.7f, 0.05f};
        b.Add(buzz);
    }
    return Finish(b, "NoHints", 0.55f);
}

// Four bars of slow pads over a root bass, with soft plucked arpeggios; the pads' tails wrap
// round the loop point.
struct Bar {
    int root;  // bass note
    // An initializer_list does not own its elements, so a Bar is only good for the duration of the
    // MakeLoop call it is written in.
    std::initializer_list<int> chord;
};

// Every bar has four beats, and arpeggioBeats is the length of one arpeggio step in beats. It must
// be above zero or the step loop would not end, and the arpeggio and each chord need at least one
// entry, since both sizes are used as divisors.
platform::AudioClipPtr MakeLoop(const char* name, float bpm, std::initializer_list<Bar> bars,
                                std::initializer_list<int> arpeggio, float arpeggioBeats) {
    // At 80 beats a minute a beat lasts 0.75 s and a bar 3 s, so four bars make 12 s.
    const float beat = 60.0f / bpm;
    const float barLength = 4 * beat;
    // Half the effects' rate: the music is soft and low, and this halves its making and memory.
    ToneBuffer b(barLength * static_cast<float>(bars.size()), true, kMusicRate);
    float barStart = 0;
    for (const Bar& bar : bars) {
        Tone pad;
        pad.start = barStart;
        pad.hold = barLength - 0.2f;
        pad.gain = 0.1f;
        pad.wave = Waveform::Triangle;
        pad.envelope = Envelope{0.4f, 1.0f, 0.7f, 0.8f};
        b.Chord(pad, bar.chord);

        // The root sounds twice a bar, on the first and third beats. Each hold stops 0.3 s short
        // of the next, so repeated notes stay distinct.
        for (int half = 0; half < 2; ++half) {
            Tone bass;
            bass.start = barStart + 2 * beat * static_cast<float>(half);
            bass.hold = 2 * beat - 0.3f;
            bass.frequency = NoteFrequency(bar.root);
            bass.gain = 0.18f;
            bass.octave = 0.2f;
            bass.envelope = Envelope{0.02f, 0.6f, 0.5f, 0.3f};
            b.Add(bass);
        }

        // The arpeggio walks the chord's notes an octave up, in the given order of steps.
        std::vector<int> notes(bar.chord);
        const float step = beat * arpeggioBeats;
        int i = 0;
        // The small margin absorbs rounding in the repeated addition, which could otherwise let
        // one more pluck in on the next bar's first beat. A step of half a beat gives eight plucks
        // a bar. The count restarts with each bar, so every bar opens on the first arpeggio step.
        for (float at = 0; at + 1e-3f < barLength; at += step, ++i) {
            const int index = *(arpeggio.begin() + i % static_cast<int>(arpeggio.size()));
            // For the chord 57, 60, 64 and the steps 0, 1, 2, 1 this plays 69, 72, 76, 72. The
            // remainder wraps a step beyond the chord's size back into it.
            Tone pluck = Pluck(notes[static_cast<size_t>(index) % notes.size()] + 12, barStart + at,
                               step * 0.6f, 0.08f);
            pluck.envelope = Envelope{0.006f, 0.25f, 0.0f, 0.2f};
            b.Add(pluck);
        }
        barStart += barLength;
    }
    return Finish(b, name, kMusicPeak);
}

}  // namespace

// None of the makers uses another member, so the order of initialisation does not matter.
SoundBank::SoundBank()
    : KeyTap(MakeKeyTap()),
      LetterRight(MakeLetterRight()),
      LetterWrong(MakeLetterWrong()),
      WordFound(MakeWordFound()),
      Victory(MakeVictory(false)),
      VictoryChallenge(MakeVictory(true)),
      Defeat(MakeDefeat()),
      PopupOpen([] {
          ToneBuffer b(0.16f);
          b.Add(Sweep(420, 840, 0.09f));
          return Finish(b, "PopupOpen", 0.5f);
      }()),
      PopupClose([] {
          ToneBuffer b(0.16f);
          b.Add(Sweep(840, 420, 0.09f));
          return Finish(b, "PopupClose", 0.5f);
      }()),
      Button(MakeButton()),
      PlayButton(MakePlayButton()),
      RoundStart(MakeRoundStart()),
      Coins(MakeCoins()),
      CoinsSpent(MakeCoinsSpent()),
      RewardChest(MakeRewardChest()),
      HeartBeat(MakeHeartBeat()),
      TimeExtra(MakeTimeExtra()),
      KeyJingle(MakeKeyJingle()),
      Hint(MakeHint()),
      NoHints(MakeNoHints()) {}

AudioController::ClipList SoundBank::Music() const {
    // Made on the first call and kept, so a bank used only for effects does not pay for
    // synthesising the loops.
    if (!_music) {
        _music = AudioController::ClipList{
            // C, A minor, F, G at 80 beats a minute: twelve seconds.
            MakeLoop(
                "MusicCalm", 80,
                {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}}},
                {0, 1, 2, 1}, 0.5f),
            // F, D minor, B flat, C at 96 beats a minute: ten seconds.
            MakeLoop(
                "MusicBright", 96,
                {{41, {65, 69, 72}}, {38, {62, 65, 69}}, {46, {58, 62, 65}}, {48, {60, 64, 67}}},
                {0, 2, 1, 2}, 1.0f)};
    }
    return *_music;
}

const SoundBank& SoundBank::Shared() {
    // A function-local static is built once, on the first call, so that call bears the cost of
    // making the effects.
    static const SoundBank bank;
    return bank;
}

// Calling this also makes the music if it was not made yet. The two tracks are listed by index, so
// a track added to Music has to be added here as well.
std::vector<platform::AudioClipPtr> SoundBank::All() const {
    return {KeyTap, LetterRight, LetterWrong, WordFound, Victory,    VictoryChallenge,
            Defeat, PopupOpen,   PopupClose,  Button,    PlayButton, RoundStart,
            Coins,  CoinsSpent,  RewardChest, HeartBeat, TimeExtra,  KeyJingle,
            Hint,   NoHints,     Music()[0],  Music()[1]};
}

// Replaces whatever the lists held. Each gets a single clip, so the controller's random pick has
// one choice and only the pitch varies. Some clips serve several actions, such as RoundStart for
// all three start sounds. Music is not assigned, as the controller has no list for it and takes
// tracks through PlayMusic.
void SoundBank::AssignTo(AudioController& audio) const {
    audio.PopupOpen = {PopupOpen};
    audio.PopupClose = {PopupClose};
    audio.Sound_Button = {Button};
    audio.Sound_PlayButton = {PlayButton};
    audio.Sound_WordFound = {WordFound};
    audio.Sound_Victory = {Victory};
    audio.Sound_VictoryChallenge = {VictoryChallenge};
    audio.Sound_Defeat = {Defeat};
    audio.Sound_RewardChest = {RewardChest};
    audio.Sound_HeartBeat = {HeartBeat};
    audio.Sound_TimeExtra = {TimeExtra};
    audio.Sound_Reward_Hints = {Hint};
    audio.Sound_Reward_Coins = {Coins};
    audio.Sound_Reward_Key = {KeyJingle};
    audio.Sound_Use_Coins = {CoinsSpent};
    audio.Sound_Use_Key = {KeyJingle};
    audio.Sound_Use_Hint = {Hint};
    audio.Sound_Use_NOHints = {NoHints};
    audio.Sound_Start_Classic = {RoundStart};
    audio.Sound_Start_Progression = {RoundStart};
    audio.Sound_Start_Event = {RoundStart};
    audio.Sound_LetterSelected = {KeyTap};
    audio.Sound_WordSelectWrong = {LetterWrong};
}

}  // namespace ZYR
