/*
 * Spawns particles at the object's world position and ages them frame by frame. Update first turns
 * the steady rate into whole particles, then moves and fades all of them, and last drops those
 * past their life. Bursts and the steady rate both go through Emit, so one cap holds for both.
 */
#include "platform/scene/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"

namespace platform {

void ParticleEffect::Emit(int count) {
    const Vec2 origin = transform().Position();
    // Particles over the cap are dropped, not queued: with 115 alive and a cap of 120, Emit(10)
    // adds 5.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        const float angle =
            (90 + Random::Range(-spreadDegrees, spreadDegrees)) * std::numbers::pi_v<float> / 180;
        const float v = speed * Random::Range(0.6f, 1.2f);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.life = lifetime * Random::Range(0.7f, 1.1f);
        p.size = size * Random::Range(0.7f, 1.25f);
        p.spin = Random::Range(-90.0f, 90.0f);
        p.color = startColor;
        _particles.push_back(p);
    }
}

void ParticleEffect::Update() {
    const float dt = Time().DeltaTime();
    if (_playing && rate > 0) {
        // The fraction is carried over, so slow rates still emit: 10 per second at 0.016 s adds
        // 0.16 a frame, and the seventh frame reaches 1.12, emits one and keeps 0.12.
        _emitDebt += rate * dt;
        const int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n);
    }
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
        // The colour follows the effect while it lives, so a colour cycle shows on live hearts.
        p.color = startColor;
        p.color.a = startColor.a * std::clamp(1.0f - p.age / p.life, 0.0f, 1.0f);
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     _particles.end());
}

}  // namespace platform
