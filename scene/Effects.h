#pragma once
// The particle looks of the end-of-round scenery: stars, confetti, dust, coins and mist. Each
// effect bursts when its object comes alive (and when the game replays it).
#include "platform/scene/Math.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/SceneObject.h"

namespace scene {

struct EffectLook {
    platform::Color color;
    platform::ParticleShape shape = platform::ParticleShape::Dot;
    int burst = 0;
    float rate = 0;  // a steady stream while the object is active, when above 0
    float lifetime = 1.2f;
    float speed = 200;
    float spreadDegrees = 60;
    float gravity = -300;
    float size = 14;
    int maxParticles = 120;
};

namespace Looks {
EffectLook Stars();
EffectLook Confetti(platform::Color color);
EffectLook Dust();
EffectLook Flash();
EffectLook CoinBurst();
EffectLook CoinFountain();
EffectLook Mist();
}  // namespace Looks

// A new object at `at` carrying the effect, switched off until the game switches it on.
platform::ParticleEffect& Effect(platform::SceneObject& parent, const char* name, platform::Vec2 at,
                                 const EffectLook& look);
// Confetti in four colours: the effect on the object and three more on its children.
platform::SceneObject& ConfettiEffect(platform::SceneObject& parent, const char* name,
                                      platform::Vec2 at);

}  // namespace scene
