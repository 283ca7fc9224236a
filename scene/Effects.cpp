/*
 * Turns fixed sets of particle settings into effect objects. Each look is a plain EffectLook
 * value, Effect copies it onto the ParticleEffect of a new child object, and that object is handed
 * back switched off. ConfettiEffect builds on this by nesting three more effects under a first
 * one, so one switch governs all four.
 */
#include "scene/Effects.h"

#include "scene/Palette.h"

namespace scene {

using platform::ParticleShape;

namespace Looks {

// Values are given by position in the order of EffectLook's fields, so here 36 is the burst, 0 the
// rate and 1.4 the lifetime. Reordering the fields would shift the numbers in each look.
EffectLook Stars() {
    return {
        platform::Color::Hex(0xf5b400), ParticleShape::Star, 36, 0, 1.4f, 300, 75, -260, 34, 120};
}

EffectLook Confetti(platform::Color color) {
    return {color, ParticleShape::Dot, 18, 0, 2.2f, 330, 65, -330, 30, 60};
}

EffectLook Dust() {
    return {platform::Color::Hex(0xb8ad9c, 0.8f),
            ParticleShape::Dot,
            22,
            0,
            0.8f,
            140,
            80,
            -160,
            20,
            60};
}

EffectLook Flash() {
    return {platform::Color::Hex(0xfff3c4), ParticleShape::Star, 40, 0, 0.7f, 360, 180, 0, 24, 80};
}

EffectLook CoinBurst() {
    return {Palette::Accent, ParticleShape::Dot, 30, 0, 1.3f, 420, 40, -700, 22, 80};
}

// With a rate of 40, Effect also calls Play for this look, so it streams on top of its burst of 8.
EffectLook CoinFountain() {
    return {Palette::Gold, ParticleShape::Dot, 8, 40, 1.1f, 380, 24, -650, 24, 90};
}

// The one look with gravity above 0, against the pull of the falling ones.
EffectLook Mist() {
    return {platform::Color{Palette::Mist.r, Palette::Mist.g, Palette::Mist.b, 0.45f},
            ParticleShape::Dot,
            8,
            5,
            2.6f,
            45,
            70,
            18,
            30,
            40};
}

}  // namespace Looks

platform::ParticleEffect& Effect(platform::SceneObject& parent, const char* name, platform::Vec2 at,
                                 const EffectLook& look) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    auto& effect = o.AddComponent<platform::ParticleEffect>();
    effect.startColor = look.color;
    effect.shape = look.shape;
    effect.burst = look.burst;
    effect.rate = look.rate;
    effect.lifetime = look.lifetime;
    effect.speed = look.speed;
    effect.spreadDegrees = look.spreadDegrees;
    effect.gravity = look.gravity;
    effect.size = look.size;
    effect.maxParticles = look.maxParticles;
    // A stream runs whenever its object is active; the object's switch is the tap.
    if (look.rate > 0) effect.Play();
    o.SetActive(false);
    return effect;
}

platform::SceneObject& ConfettiEffect(platform::SceneObject& parent, const char* name,
                                      platform::Vec2 at) {
    // The pink effect is the parent, so the offsets below are relative to it: Blue sits 170 left
    // of `at` and 30 below.
    auto& confetti = Effect(parent, name, at, Looks::Confetti(Palette::Pink)).gameObject();
    // The other colours leave from either side and the middle, so the shower fills the stage.
    struct Part {
        const char* name;
        platform::Color color;
        platform::Vec2 offset;
    };
    const Part parts[] = {{"Blue", Palette::Video, {-170, -30}},
                          {"Green", Palette::Right, {170, -30}},
                          {"Yellow", Palette::Gold, {0, 20}}};
    for (const Part& part : parts) {
        // Effect returns the child switched off, and left so it would stay dark when the parent
        // comes on.
        auto& child = Effect(confetti, part.name, part.offset, Looks::Confetti(part.color));
        // The children follow their parent's switch.
        child.gameObject().SetActive(true);
    }
    return confetti;
}

}  // namespace scene
