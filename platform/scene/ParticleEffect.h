#pragma once
// A small particle system: particles leave the object's position with a speed and a spread, fall
// or rise under gravity, and fade out over their life. Bursts on demand, or a steady rate while
// playing. Logic moves them; the renderer draws them as hearts, dots or stars.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

enum class ParticleShape { Heart, Dot, Star };

struct Particle {
    Vec2 position;  // world units
    Vec2 velocity;
    float age = 0;
    float life = 1;
    float size = 10;
    float spin = 0;
    float rotation = 0;
    Color color;
};

class ParticleEffect : public Component {
public:
    Color startColor{1, 0, 0.93f, 1};
    ParticleShape shape = ParticleShape::Heart;
    float rate = 0;  // particles per second while playing
    float lifetime = 1.6f;
    float speed = 160;
    float spreadDegrees = 50;  // around straight up
    float gravity = -120;      // world units per second squared (negative pulls down)
    float size = 16;
    int maxParticles = 120;
    // Particles thrown out at once by Burst(), and each time the object comes alive.
    int burst = 0;

    void Play() { _playing = true; }
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    void Emit(int count);
    void Burst() { Emit(burst); }
    void Clear() { _particles.clear(); }
    const std::vector<Particle>& Particles() const { return _particles; }

protected:
    void OnEnable() override { Burst(); }
    void Update() override;
    void OnDisable() override { _particles.clear(); }

private:
    std::vector<Particle> _particles;
    bool _playing = false;
    float _emitDebt = 0;
};

}  // namespace platform
