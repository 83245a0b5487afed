#include <string>

#include "content/attack/attack_content.h"
#include "content/powers/player_kicks.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/core/attack/hit_box.h"
#include "game/core/body/body_constants.h"
#include "game/player/flying_kick.h"

namespace content {
namespace {

using hb::Vec2;

// combatControl's placement puts the boot 0.36 and the hit box 0.76 below the foot's centre
// at the scales below; the shapes are shifted back so that both sit on the rig's foot.
constexpr Vec2 kBootScale{3.577959f, 1.276124f};
constexpr Vec2 kHitBoxScale{0.33f, 0.22f};
constexpr Vec2 kBootSize{0.44f, 0.15f};   // world units
constexpr Vec2 kHitBoxSize{0.46f, 0.18f}; // world units: a little more than the foot
constexpr float kBootDrop = 0.36f, kHitBoxDrop = 0.76f;
constexpr hb::Color kBootColour{0.22f, 0.2f, 0.25f, 1};

void buildFlyingKick(hb::SceneObject& root, hb::Engine& e) {
  auto& kick = root.addComponent<Hit_one1>();
  kick.setEnabled(false);
  kick.DataPunch = punchRecord(FlyingKickRecord); // combatControl sets the same record
  kick.test1 = 1;
  kick.test4 = 0.4f;
  kick.val = 180; // a carried enemy hangs head first along the aim

  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    kick.partTrail.emplace_back(&kickTrail(root, ("KickTrail" + n).c_str()));

    hb::SceneObject& box = e.createObject("KickHitbox" + n, &root);
    box.setLayer(PlayerSideHitboxLayer);
    auto& c = box.addComponent<hb::BoxCollider>(
        Vec2{kHitBoxSize.x / kHitBoxScale.x, kHitBoxSize.y / kHitBoxScale.y});
    c.setOffset({0, kHitBoxDrop / kHitBoxScale.y});
    c.setFriction(0.6f);
    c.setBounciness(0);
    box.addComponent<HitBoxDefault>().Ability = &kick;
    box.addComponent<rebonSc>().kickData = &kick;
    box.setActive(false); // on from the kick's set-up
    kick.Hitbox.emplace_back(&box);

    hb::SceneObject& boot = e.createObject("Boot" + n, &root);
    auto& s = boot.addComponent<hb::SpriteView>();
    s.sprite = hb::Sprite::box({kBootSize.x / kBootScale.x, kBootSize.y / kBootScale.y}, "boot");
    s.offset = {0, kBootDrop / kBootScale.y};
    s.color = kBootColour;
    s.sortingOrder = i == 0 ? 3 : 0; // over the near foot, behind the far one
    kick.piedSkin.emplace_back(&boot);
  }
}

} // namespace

hb::ParticleSystem& kickTrail(hb::SceneObject& parent, const char* name) {
  hb::SceneObject& o = parent.engine().createObject(name, &parent);
  auto& p = o.addComponent<hb::ParticleSystem>();
  p.loop = true;
  p.deactivateWhenDone = false;
  p.burstCount = 0;
  p.rateOverTime = 30;
  p.maxParticles = 24;
  p.startLifetimeMin = 0.2f;
  p.startLifetimeMax = 0.3f;
  p.startSpeedMin = p.startSpeedMax = 0;
  p.startSizeMin = 0.12f;
  p.startSizeMax = 0.16f;
  o.setActive(false);
  return p;
}

void registerFlyingKickContent() {
  hb::Registry::get().addTemplate(FlyingKickTemplate, buildFlyingKick);
}

} // namespace content
