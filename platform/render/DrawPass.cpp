#include "platform/render/DrawPass.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PaperFilter.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/Scene.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TextInput.h"

namespace platform {

std::string DrawnLabelText(std::string_view text) {
    // Counts lead bytes only, so the cut always falls between two code points.
    size_t codePoints = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (codePoints == kMaxLabelCodePoints)
            return std::string(text.substr(0, i)) + "\xE2\x80\xA6";  // U+2026, the ellipsis
        ++codePoints;
    }
    return std::string(text);
}

namespace {

LabelLook LookOf(const Transform& t, const Label& label, float alpha) {
    LabelLook look{};
    look.centre = t.Position();
    look.size = t.size;
    look.scale = t.LossyScale();
    look.rotation = t.Rotation();
    look.fontSize = label.fontSize;
    look.color = label.color;
    look.align = label.align;
    look.bold = label.bold ? 1 : 0;
    look.alpha = alpha;
    return look;
}

void AddTextEdit(const Transform& t, const Label& label, const TextInput& input, float alpha,
                 DrawList& out) {
    TextEditDraw d{};
    d.look = LookOf(t, label, alpha);
    d.text = DrawnLabelText(label.Text());
    // Marks past the cut fall at its end.
    const auto shown = static_cast<int32_t>(text::Length(d.text));
    auto clamp = [shown](int v) { return std::clamp<int32_t>(v, 0, shown); };
    const TextMarks m = input.Marks();
    d.marks.caret = clamp(m.caret);
    d.marks.selectionStart = clamp(m.selectionStart);
    d.marks.selectionEnd = clamp(m.selectionEnd);
    d.marks.compositionStart = clamp(m.compositionStart);
    d.marks.compositionEnd = clamp(m.compositionEnd);
    d.marks.focused = input.IsFocused() ? 1 : 0;
    d.marks.caretShown = input.CaretShown() ? 1 : 0;
    d.marks.caretColor = input.caretColor;
    d.marks.selectionColor = input.selectionColor;
    out.commands.emplace_back(std::move(d));
}

void Collect(const SceneObject& object, float alpha, int clipDepth, DrawList& out) {
    if (!object.ActiveSelf()) return;
    if (auto* group = object.GetComponent<OpacityGroup>(); group && group->enabled())
        alpha *= group->alpha;
    if (alpha <= 0.004f) return;
    const Transform& t = object.transform();
    if (auto* image = object.GetComponent<Image>(); image && image->enabled()) {
        ImageDraw d{};
        d.centre = t.Position();
        d.size = t.size;
        d.scale = t.LossyScale();
        d.rotation = t.Rotation();
        d.color = image->color;
        d.outline = image->outline;
        d.outlineWidth = image->outlineWidth;
        d.cornerRadius = image->cornerRadius;
        d.fillAmount = image->fillAmount;
        d.shape = image->shape;
        d.fillMethod = image->fillMethod;
        d.alpha = alpha;
        out.commands.emplace_back(d);
    }
    auto* label = object.GetComponent<Label>();
    if (auto* input = object.GetComponent<TextInput>();
        label && label->enabled() && input && input->enabled()) {
        // A text input draws its label itself, with the caret, selection and composition.
        if (!label->Text().empty() || input->IsFocused())
            AddTextEdit(t, *label, *input, alpha, out);
    } else if (label && label->enabled() && !label->Text().empty()) {
        LabelDraw d{};
        d.look = LookOf(t, *label, alpha);
        d.text = DrawnLabelText(label->Text());
        out.commands.emplace_back(std::move(d));
    }
    if (auto* effect = object.GetComponent<ParticleEffect>(); effect && effect->enabled()) {
        for (const Particle& p : effect->Particles()) {
            ParticleDraw d{};
            d.position = p.position;
            d.size = p.size;
            d.color = p.color;
            d.shape = effect->shape;
            d.alpha = alpha;
            out.commands.emplace_back(d);
        }
    }
    // A list's rows show only inside its rectangle.
    const auto* list = object.GetComponent<RecyclingListView>();
    const bool clips = list && list->enabled();
    if (clips) {
        const Vec2 scale = t.LossyScale();
        out.commands.emplace_back(
            ClipPush{t.Position(), {t.size.x * std::fabs(scale.x), t.size.y * std::fabs(scale.y)}});
        ++clipDepth;
    }
    for (const auto& child : object.Children())
        Collect(*child, alpha, clipDepth, out);
    if (clips) out.commands.emplace_back(ClipPop{clipDepth});
}

}  // namespace

void RecordFrame(const Engine& engine, DrawList& out) {
    out.Clear();
    // The deepest camera of this engine's active scenes; of equal ones the last made, which is
    // the one of the scene loaded last.
    const Camera* camera = nullptr;
    for (const Camera* c : Camera::Alive()) {
        const SceneObject& object = c->gameObject();
        if (&object.GetEngine() != &engine || object.GetScene().IsUnloading() ||
            !object.ActiveInHierarchy())
            continue;
        if (!camera || c->depth >= camera->depth) camera = c;
    }
    if (!camera) return;
    out.view = FrameView{camera->transform().Position(), camera->viewSize, camera->clearColor};
    // Scenes in their drawing order: a loading screen over the scene it brings in.
    auto scenes = engine.Scenes();
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const Scene* a, const Scene* b) { return a->drawOrder < b->drawOrder; });
    for (const Scene* scene : scenes)
        Collect(scene->Root(), 1, 0, out);
    if (camera->textScale != 1) {
        for (DrawCommand& command : out.commands) {
            if (auto* label = std::get_if<LabelDraw>(&command))
                label->look.fontSize *= camera->textScale;
            if (auto* edit = std::get_if<TextEditDraw>(&command))
                edit->look.fontSize *= camera->textScale;
        }
    }
    if (auto* f = camera->gameObject().GetComponent<PaperFilter>(); f && f->active && f->type > 0) {
        out.filter = FrameFilter{f->type, f->backgroundColor, f->blend, f->colorize ? 1 : 0};
    }
}

}  // namespace platform
