/*
 * Hangs a fighter's secondary objects on a finished rig and wires them to its life and body.
 * addAids checks that the root has a UnitLife and the body a head and torso, then runs the private
 * builders in turn. The links go both ways: the life receives its health bar and corpse, while the
 * added components hold the life, head or body they work on. The death puff, corpse scripts and
 * boss glow start switched off. addUnStuck stands apart and is called separately.
 */
#include "content/rig/rig_aids.h"

#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/head_anti_stun.h"
#include "game/core/body/main_marker.h"
#include "game/core/body/player_direction.h"
#include "game/core/body/un_stuck_player.h"
#include "game/core/life/active_death.h"
#include "game/core/life/after_death.h"
#include "game/core/life/boss_anti_stun.h"
#include "game/core/life/health_bar.h"
#include "game/core/life/rage_manag.h"
#include "game/core/life/unit_life.h"

namespace content {
namespace {

// Bars draw in front of every limb.
constexpr int kBarOrder = 20;

hb::SpriteView& boxSprite(hb::SceneObject& o, hb::Vec2 size, hb::Color c, int order) {
  auto& s = o.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::box(size, o.name());
  s.color = c;
  s.sortingOrder = order;
  return s;
}

// The bar is 1.2 x 0.2 units: a dark back and the fill under its pivot `life`.
HealthBar& buildHealthBar(hb::Engine& e, hb::SceneObject& root, PlayerDirection& body,
                          UnitLife& life, const FighterParams& p) {
  hb::SceneObject& o = e.createObject("HealthBar", &root);
  // Only the body's height takes kBodySize, while the gap of 3 grows with the scale alone: at
  // scale 1 the bar sits at 1.933 * 1.28 + 3 = 5.47 units, at scale 1.5 at 8.21.
  o.setLocalPosition({0, (1.933f * kBodySize + 3) * p.scale, 0});
  o.setLocalScale({0.6f * p.scale, 0.2f * p.scale, 1});
  hb::SceneObject& back = e.createObject("back", &o);
  // The missing part of the health reads red, unlike the stamina bar's dark back.
  boxSprite(back, {2, 1}, {0.45f, 0.07f, 0.07f, 0.85f}, kBarOrder);
  // The pivot is a sibling of the back, so a change to its scale reaches the fill and leaves the
  // back at full width.
  hb::SceneObject& pivot = e.createObject("life", &o);
  hb::SceneObject& fill = e.createObject("bar", &pivot);
  // An ally is not the player but stands on the player-side layer, so its bar is green as well.
  const hb::Color fillColour = p.player || p.layer == PlayerSideLayer
                                   ? hb::Color{0.25f, 0.85f, 0.3f, 1}
                                   : hb::Color{0.9f, 0.2f, 0.15f, 1};
  boxSprite(fill, {2, 1}, fillColour, kBarOrder + 1);

  auto& bar = o.addComponent<HealthBar>();
  bar.bar = &fill;
  bar.life = &pivot;
  bar.tete = &body.tete->object();
  bar.CharData = &life;
  bar.lifetime = p.player ? 100 : 0; // the player's bar shows for 2 s at the start
  return bar;
}

// A grey puff of dust at the torso when the character dies.
hb::SceneObject& buildDeathPuff(hb::Engine& e, hb::SceneObject& root, const UnitLife& life) {
  hb::SceneObject& o = e.createObject("DeathPuff", &root);
  auto& ps = o.addComponent<hb::ParticleSystem>();
  ps.duration = 0.1f;
  // The whole burst of 14 fits under the cap of 16, so no particle is dropped.
  ps.burstCount = 14;
  ps.maxParticles = 16;
  ps.startLifetimeMin = 0.4f;
  ps.startLifetimeMax = 0.8f;
  ps.startSpeedMin = 1;
  ps.startSpeedMax = 3;
  ps.startSizeMin = 0.15f;
  ps.startSizeMax = 0.3f;
  // The grey is worked out once, here, so the life's colour must be set before the rig gets its
  // aids; a later change of colour does not reach the puff.
  const float g = corpseGrey(life.col);
  ps.startColor = {g, g, g, 0.6f};
  ps.sortingOrder = 6;
  o.setActive(false);
  return o;
}

// Builds the puff script before the corpse script, because the corpse's effect list refers to it.
// Both start disabled, and the life reaches the corpse through deathScript.
void addCorpse(hb::Engine& e, hb::SceneObject& root, UnitLife& life) {
  auto& puff = root.addComponent<AfterDeath>();
  puff.effect = &buildDeathPuff(e, root, life);
  puff.perso = &life;
  puff.setEnabled(false);

  auto& corpse = root.addComponent<ActiveDeath>();
  corpse.character = &life;
  corpse.type = true;
  corpse.effect = {hb::Ref<hb::Component>(&puff)};
  corpse.setEnabled(false);
  life.deathScript = &corpse;
}

// A boss glows while its stun protection runs.
void addBossAntiStun(hb::Engine& e, hb::SceneObject& root, PlayerDirection& body, UnitLife& life,
                     const FighterParams& p) {
  // The glow hangs on the torso, so it moves with the body. Its component sits on the root instead
  // and stays active while the glow is hidden.
  hb::SceneObject& glow = e.createObject("AntiStunGlow", &body.rb->object());
  auto& s = glow.addComponent<hb::SpriteView>();
  s.sprite = hb::Sprite::circle(1.6f * p.size(), "AntiStunGlow");
  s.color = {1, 0.55f, 0.1f, 0.35f};
  // Behind sprites of order 0 and above, yet in front of a ground drawn at -10.
  s.sortingOrder = -5;
  glow.setActive(false);
  auto& a = root.addComponent<BossAntiStun>();
  a.chara = &life;
  a.effect = &glow;
}

// The meter hangs one scaled unit below the health bar: 4.47 against 5.47 units at scale 1.
void addRage(hb::Engine& e, hb::SceneObject& root, PlayerDirection& body, const FighterParams& p) {
  hb::SceneObject& o = e.createObject("RageBar", &root);
  o.setLocalPosition({0, (1.933f * kBodySize + 2) * p.scale, 0});
  // Zero width keeps the meter invisible until its x scale is raised.
  o.setLocalScale({0, 0.2f, 0});
  auto& sprite = boxSprite(o, {1, 1}, hb::Color::black(), kBarOrder + 1);
  auto& rage = root.addComponent<rageManag>();
  rage.bar = &o;
  rage.tete = &body.tete->object();
  rage.sp = &sprite;
}

} // namespace

void addAids(hb::SceneObject& root, PlayerDirection& body, const FighterParams& p) {
  hb::Engine& e = root.engine();
  UnitLife* life = root.getComponent<UnitLife>();
  // Checked before anything is created, so a refused rig is left exactly as it was; the builders
  // below dereference these without testing again.
  if (!life || !body.tete || !body.rb) {
    hb::log::error("addAids: the rig under '", root.name(), "' has no life or no head and torso");
    return;
  }
  life->healthBar = &buildHealthBar(e, root, body, *life, p);
  addCorpse(e, root, *life);

  auto& bounce = body.tete->object().addComponent<HeadAntiStun>();
  bounce.tete = body.tete;
  bounce.unitChar = life;
  // Hands are optional: an empty reference is skipped, and the pointers avoid copying the
  // references.
  for (const hb::Ref<hb::RigidBody>* hand : {&body.main_1, &body.main_2})
    if (*hand) (*hand)->object().addComponent<Main>().DirPLayer = &body;

  // The boss flag is read only here, so it has to be set on the life before this call.
  if (life->boss) addBossAntiStun(e, root, body, *life, p);
  if (p.player) addRage(e, root, body, p);
}

UnStuckPlayer* addUnStuck(hb::SceneObject& root) {
  UnitLife* life = root.getComponent<UnitLife>();
  if (!life) {
    hb::log::error("addUnStuck: '", root.name(), "' has no UnitLife");
    return nullptr;
  }
  auto& unstuck = root.addComponent<UnStuckPlayer>();
  // Both lists get their full length of kParts zero entries at once, so they match in size from
  // the start.
  unstuck.PartPos.assign(UnStuckPlayer::kParts, {});
  unstuck.PartPosOld.assign(UnStuckPlayer::kParts, {});
  unstuck.CharStat = life;
  return &unstuck;
}

} // namespace content
