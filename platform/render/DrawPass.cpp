#include "platform/render/DrawPass.h"

#include <algorithm>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PaperFilter.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"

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

void Collect(const SceneObject& object, float alpha, DrawList& out) {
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
    if (auto* label = object.GetComponent<Label>();
        label && label->enabled() && !label->Text().empty()) {
        LabelDraw d{};
        d.look.centre = t.Position();
        d.look.size = t.size;
        d.look.scale = t.LossyScale();
        d.look.rotation = t.Rotation();
        d.look.fontSize = label->fontSize;
        d.look.color = label->color;
        d.look.align = label->align;
        d.look.bold = label->bold ? 1 : 0;
        d.look.alpha = alpha;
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
    for (const auto& child : object.Children())
        Collect(*child, alpha, out);
}

}  // namespace

void RecordFrame(const Engine& engine, DrawList& out) {
    out.Clear();
    const Camera* camera = nullptr;
    for (const Camera* c : engine.FindObjectsOfType<Camera>()) {
        if (!camera || c->depth >= camera->depth) camera = c;
    }
    if (!camera) return;
    out.view = FrameView{camera->transform().Position(), camera->viewSize, camera->clearColor};
    // Scenes in their drawing order: a loading screen over the scene it brings in.
    auto scenes = engine.Scenes();
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const Scene* a, const Scene* b) { return a->drawOrder < b->drawOrder; });
    for (const Scene* scene : scenes)
        Collect(scene->Root(), 1, out);
    if (auto* f = camera->gameObject().GetComponent<PaperFilter>(); f && f->active && f->type > 0) {
        out.filter = FrameFilter{f->type, f->backgroundColor, f->blend, f->colorize ? 1 : 0};
    }
}

}  // namespace platform
