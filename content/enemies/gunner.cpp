/*
 * Assembles two shooting enemies and the splitter from the ordinary enemy's rig. buildGunner
 * serves both gunner and rocketeer, which differ in skin and shot template: it adds the dasher's
 * moves, then the smallShot ability with a charge effect, an aiming mark and a first pooled shot,
 * and a weak spot on the head. The splitter takes only the rig and a multiply component. The
 * effects, the pooled shot and the added abilities start switched off.
 */
#include "content/enemies/gunner.h"

#include "content/attack/attack_content.h"
#include "content/audio/clips.h"
#include "content/effects/projectile.h"
#include "content/enemies/dasher.h"
#include "content/enemies/enemy_kinds.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/abilities/enemy/dash.h"
#include "game/abilities/enemy/small_shot.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/attack/missile.h"
#include "game/core/attack/projectil.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/core/body/destroy_in_time.h"

namespace content {
namespace {

// The range is squared: 150 reaches about 12.2 units.
constexpr AbilitySlot kShot{"smallShot", 150, 20};

hb::ParticleSystem& charge(hb::Engine& e, hb::RigidBody& hand) {
  hb::SceneObject& o = e.createObject("PrepShot", &hand.object());
  o.setLocalPosition({0, -0.2f});
  auto& ps = o.addComponent<hb::ParticleSystem>();
  // A steady stream rather than a burst: 30 a second living at most 0.4 s keeps about 12 alive,
  // well under the cap of 24.
  ps.loop = true;
  ps.burstCount = 0;
  ps.rateOverTime = 30;
  ps.maxParticles = 24;
  ps.startLifetimeMin = 0.2f;
  ps.startLifetimeMax = 0.4f;
  ps.startSpeedMin = 0.2f;
  ps.startSpeedMax = 0.6f;
  ps.startSizeMin = 0.06f;
  ps.startSizeMax = 0.12f;
  ps.startColor = {1, 0.9f, 0.3f, 0.8f};
  ps.sortingOrder = 6;
  o.setActive(false);
  return ps;
}

hb::SpriteView& aimMark(hb::Engine& e, hb::RigidBody& hand) {
  hb::SceneObject& o = e.createObject("target", &hand.object());
  // Centred 0.9 down the hand's own y, the 1.2-long bar runs from 0.3 to 1.5 beyond it and turns
  // with the hand.
  o.setLocalPosition({0, -0.9f});
  auto& s = o.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::box({0.04f, 1.2f}, "aim");
  s.color = {1, 0.2f, 0.2f, 0.5f};
  s.sortingOrder = 6;
  o.setActive(false);
  return s;
}

// A weak spot on the head: limbs and weapons of the player's side set it off.
void weakSpot(hb::Engine& e, hb::SceneObject& root, PlayerDirection& body) {
  auto* life = root.getComponent<UnitLife>();
  // Needs both a head to sit on and a life to point at; otherwise the fighter gets no weak spot.
  if (!body.tete || !life) return;
  hb::SceneObject& o = e.createObject("WeakPoint", &body.tete->object());
  o.setLayer(EnemySideHitboxLayer);
  o.addComponent<hb::CircleCollider>(0.22f).setTrigger(true);
  auto& w = o.addComponent<WeakPoint>();
  w.charac = life;
  // Only the component and its glow start off; the object and its trigger collider stay active.
  w.setEnabled(false);
  hb::SceneObject& fx = e.createObject("WeakEffect", &o);
  auto& s = fx.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::circle(0.5f, "weak");
  s.color = {1, 0.3f, 0.3f, 0.4f};
  s.sortingOrder = 7;
  fx.setActive(false);
  w.Effect = &fx;
}

// The gunner fires `shotTemplate` shots; a homing one takes its target from the gunner's own
// controller.
void buildGunner(hb::SceneObject& root, hb::Engine& e, const char* shotTemplate, hb::Color skin) {
  FighterParams p = fighterKind("enemy");
  p.skin = skin;
  p.head = p.skin;
  PlayerDirection& body = buildFighter(root, e, p);
  // Comes before the shot for two reasons: the dash has to exist when it is looked up for
  // smallShot below, and the list then runs dodge, dash, shot.
  addDasherMoves(root, body);
  auto& s = root.addComponent<smallShot>();
  s.setEnabled(false);
  s.playMove = &body;
  s.DataPunch = punchRecord("smallShot");
  auto* ai = root.getComponent<ennemyManag>();
  s.ennemyData = ai;
  s.dash_ = root.getComponent<dash>();
  if (hb::RigidBody* hand = body.main_1.get()) {
    s.PrepShot = &charge(e, *hand);
    s.target = &aimMark(e, *hand);
  }
  if (hb::SceneObject* shot = e.instantiate(shotTemplate, root.position2(), 0, &root)) {
    shot->setActive(false);
    // Only a shot with a missile component gets the controller; the plain small shot skips this.
    if (auto* homing = shot->getComponent<missile>()) homing->Dr = ai;
    s.Projectile.resize(SmallShotPool);
    s.Projectile[0] = shot->getComponent<hb::RigidBody>();
  }
  weakSpot(e, root, body);
  listAbilities(root, {&kShot, 1}, {&s});
}

} // namespace

void registerGunner() {
  auto& r = hb::Registry::get();
  r.addTemplate(SmallShotTemplate, [](hb::SceneObject& root, hb::Engine&) {
    root.setLayer(LooseObjectLayer);
    shotBody(root, 0.1f, {1, 0.9f, 0.3f, 1});
    auto& shot = root.addComponent<projectil>();
    shot.Damage = 5;
    shot.StunTime = 1;
    shot.knockBack = 1;
    shot.soundColHit.AllSounds = {clip("hit")};
    shot.soundCollSol.AllSounds = {clip("land")};
    // A shot that meets nothing goes back to the pool after its flight time.
    root.addComponent<DestroyInTime>().timeToDesactive = kShotFlightSteps;
  });
  r.addTemplate(GunnerTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    buildGunner(root, e, SmallShotTemplate, {0.5f, 0.45f, 0.25f, 1});
  });
  // MissileTemplate has to be in the registry when a rocketeer is built; if instantiation gives
  // null, its shot pool stays unfilled.
  r.addTemplate(RocketeerTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    buildGunner(root, e, MissileTemplate, {0.6f, 0.3f, 0.25f, 1});
  });
  r.addTemplate(SplitterTemplate, [](hb::SceneObject& root, hb::Engine& e) {
    FighterParams p = fighterKind("enemy");
    p.skin = {0.3f, 0.6f, 0.3f, 1};
    p.head = p.skin;
    buildFighter(root, e, p);
    root.addComponent<multiply>().character = &root;
  });
}

} // namespace content
