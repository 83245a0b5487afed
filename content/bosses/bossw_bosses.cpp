/*
 * Gives bosses their common body and ability listing. The body is the ordinary enemy's fighter rig
 * with scale, colours and health changed, and a hidden glow tied to the stun protection. Abilities
 * are then listed one at a time on the root's controller, which must already be there.
 */
#include "content/bosses/bossw_bosses.h"

#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/ai/ennemy_manag.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/boss_anti_stun.h"
#include "game/core/life/unit_life.h"

namespace content {

PlayerDirection& buildBossBody(hb::SceneObject& root, hb::Engine& e, float scale, hb::Color skin,
                               float maxHp) {
  FighterParams p = fighterKind("enemy");
  p.scale = scale;
  p.skin = skin;
  p.head = skin;
  PlayerDirection& body = buildFighter(root, e, p);
  UnitLife* life = root.getComponent<UnitLife>();
  // A rig without a life is still returned, but with no boss mark and no stun protection.
  if (!life) return body;
  // Set before the life wakes: it takes its maximum from this health.
  life->MaxHp = maxHp;
  life->boss = true;
  if (!root.getComponent<BossAntiStun>() && body.rb) {
    hb::SceneObject& glow = e.createObject("AntiStunGlow", &body.rb->object());
    auto& s = glow.addComponent<hb::SpriteView>();
    s.sprite = hb::Sprite::circle(1.6f * scale * kBodySize, "AntiStunGlow");
    s.color = {1, 0.55f, 0.1f, 0.35f};
    s.sortingOrder = -5;
    glow.setActive(false);
    auto& a = root.addComponent<BossAntiStun>();
    a.chara = life;
    a.effect = &glow;
  }
  return body;
}

void listBossAbility(hb::SceneObject& root, hb::Component& ability, const AbilitySlot& slot) {
  ability.setEnabled(false); // it rests until the controller starts it
  auto* ai = root.getComponent<ennemyManag>();
  if (!ai) return;
  // The three lists run in parallel: one index names the same ability in each, so they must grow
  // together.
  ai->abilities.emplace_back(&ability);
  ai->rangeAbilities.push_back(slot.range);
  ai->chanceAbilities.push_back(slot.chance);
}

void registerBosswContent() {
  registerTwinBladeBoss();
  registerDashBoss();
  registerTentacleBoss();
}

} // namespace content
