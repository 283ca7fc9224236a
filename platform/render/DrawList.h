#pragma once
// What one frame shows, as the draw pass records it: the camera's view, the paper filter, and the
// draw commands in drawing order. Every back end draws from this list and reads nothing else, and
// the "frame unchanged" hash is taken over the same list, so a value that a draw reads is a value
// the hash sees.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace platform {

// The commands hold plain four-byte values only (floats, 32-bit integers, scoped enums), so they
// have no padding and the hash reads each one whole: a field added here is hashed without anyone
// having to remember it. Sizes are world units, before the view's scale.
struct ImageDraw {
    Vec2 centre;
    Vec2 size;       // the object's size
    Vec2 scale;      // the object's lossy scale
    float rotation;  // degrees
    Color color;
    Color outline;
    float outlineWidth;
    float cornerRadius;
    float fillAmount;
    ImageShape shape;
    FillMethod fillMethod;
    float alpha;  // the opacity groups above it, multiplied
};

struct LabelLook {
    Vec2 centre;
    Vec2 size;
    Vec2 scale;
    float rotation;
    float fontSize;
    Color color;
    TextAlign align;
    int32_t bold;
    float alpha;
};

struct LabelDraw {
    LabelLook look;
    std::string text;
};

struct ParticleDraw {
    Vec2 position;
    float size;
    Color color;
    ParticleShape shape;
    float alpha;
};

// The marks a text input draws over its text, in code points of the shown text: the selection
// behind it, the composition's underline and the caret over it.
struct EditMarks {
    int32_t caret;
    int32_t selectionStart;
    int32_t selectionEnd;
    int32_t compositionStart;
    int32_t compositionEnd;
    int32_t focused;     // the input is being edited
    int32_t caretShown;  // 0 while blinked off or not focused
    Color caretColor;
    Color selectionColor;
};

// A text input's label with its marks (drawn in place of the plain label).
struct TextEditDraw {
    LabelLook look;
    EditMarks marks;
    std::string text;
};

// What follows, up to the matching ClipPop, shows only inside this box (a list view's rectangle,
// not turned). Clips nest: each one is cut to the one around it.
struct ClipPush {
    Vec2 centre;
    Vec2 size;  // world units, scale applied
};

struct ClipPop {
    int32_t depth;  // of the clip it ends, from 1
};

using DrawCommand =
    std::variant<ImageDraw, LabelDraw, ParticleDraw, TextEditDraw, ClipPush, ClipPop>;

// The camera's view: what the frame is fitted around.
struct FrameView {
    Vec2 centre;
    Vec2 viewSize;
    Color clearColor;
};

// The paper filter, recorded only when it draws something.
struct FrameFilter {
    int32_t type;  // 1..3
    Color backgroundColor;
    float blend;
    int32_t colorize;
};

template <typename T>
inline constexpr bool kHashableWhole =
    std::is_trivially_copyable_v<T>&& std::is_standard_layout_v<T> && alignof(T) == 4 &&
    sizeof(T) % 4 == 0;
static_assert(kHashableWhole<ImageDraw> && kHashableWhole<LabelLook> &&
              kHashableWhole<ParticleDraw> && kHashableWhole<EditMarks> &&
              kHashableWhole<ClipPush> && kHashableWhole<ClipPop> && kHashableWhole<FrameView> &&
              kHashableWhole<FrameFilter>);

struct DrawList {
    std::optional<FrameView> view;  // none: no camera, only the letterbox is drawn
    std::optional<FrameFilter> filter;
    std::vector<DrawCommand> commands;

    void Clear() {
        view.reset();
        filter.reset();
        commands.clear();
    }
};

// FNV-1a over the whole list and the size it is drawn at; never 0 (0 means "draw anyway").
uint64_t FrameHash(const DrawList& list, int outputWidth, int outputHeight);
// One command's hash, over the same values the frame hash reads.
uint64_t CommandHash(const DrawCommand& command);

}  // namespace platform
