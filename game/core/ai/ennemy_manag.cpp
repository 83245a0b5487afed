/*
 * Steers one character with a small state machine that runs on a repeating delayed call. Analyse
 * first refreshes the target, then changes AI_STATE from distance, sight and chance, and last
 * calls actionState, which writes the input direction and may enable an ability. traceRay links
 * the states: a clear line stores both positions, and searchStep later steers by them. Between two
 * analyses nothing here touches direction, so the last input simply stays in force.
 */
#include "game/core/ai/ennemy_manag.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "game/world/flow/game_manage.h"

namespace {

// Measured in three dimensions, whereas target choice and search compare two-dimensional
// positions. The result stays squared, so limits must be squared too: the 3000 of kNoticeDistance2
// means about 54.8 units.
float distance2(hb::Vec3 a, hb::Vec3 b) {
  const hb::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

} // namespace

void ennemyManag::awake() {
  bindMethod("Analyse", &ennemyManag::Analyse);
  AI_STATE = Idle;
  gm = engine().findFirst<GameManage>();
  if (!gm) hb::log::warnOnce("ennemyManag.gm", "ennemyManag: the scene has no GameManage");
  if (rangeAbilities.size() < abilities.size() || chanceAbilities.size() < abilities.size())
    hb::log::error("ennemyManag on '", object().name(), "': ", abilities.size(), " abilities but ",
                   rangeAbilities.size(), " ranges and ", chanceAbilities.size(),
                   " chances; the unlisted ones never start");
  if (!ennemy || !playDir)
    hb::log::error("ennemyManag on '", object().name(),
                   "': no own body or body controller; it will not act");
  // Each character draws its own period, so characters woken together drift apart instead of all
  // analysing in the same frame. The first call still comes 0.5 s after awake.
  period_ = engine().random().range(0.5f, 1.0f);
  invokeRepeating("Analyse", 0.5f, period_);
}

UnitLife* ennemyManag::life() const {
  if (auto* l = getComponent<UnitLife>()) return l;
  return playDir ? playDir->Char.get() : nullptr;
}

// Without a life component the answer is 1, so such a character counts as alive in Analyse and
// actionState.
float ennemyManag::health() const {
  const UnitLife* l = life();
  return l ? l->MaxHp : 1.0f;
}

bool ennemyManag::stunned() const {
  const UnitLife* l = life();
  return l && l->stun;
}

bool ennemyManag::hasOpponent() const { return player && player.get() != ennemy.get(); }

// The sign is tested before the casts, because a negative int turned into size_t becomes a huge
// index. The index must exist in all three parallel lists, and the ability reference itself must
// be set.
bool ennemyManag::listed(int i) const {
  return i >= 0 && size_t(i) < abilities.size() && size_t(i) < rangeAbilities.size() &&
         size_t(i) < chanceAbilities.size() && abilities[size_t(i)];
}

int ennemyManag::sightMask() {
  hb::PhysicsWorld* world = engine().findService<hb::PhysicsWorld>();
  return world ? int(hb::layerBit(world->layerFromName(SightLayerName))) : 0;
}

// Without a physics world nothing can block, so the line counts as clear. A blocked or refused
// test leaves the stored positions alone, so they keep describing the last clear view.
bool ennemyManag::traceRay(const hb::SceneObject* source, const hb::SceneObject* end) {
  if (!source || !end) {
    seen = false;
    return false;
  }
  const hb::Vec2 a = source->position2(), b = end->position2();
  bool blocked = false;
  // A character with no opponent looks at itself: a cast of no length hits nothing, and the
  // physics world refuses one, so it is not cast.
  if ((b - a).sqrMagnitude() > 0)
    if (hb::PhysicsWorld* world = engine().findService<hb::PhysicsWorld>())
      blocked = world->linecastFirst(a, b, uint32_t(sightMask()), false).has_value();
  if (blocked) {
    seen = false;
    return false;
  }
  if (player) posJoueurOld = player->position2();
  if (ennemy) posEnnemy = ennemy->position2();
  seen = true;
  return true;
}

// The nearest candidate wins by squared distance; on a tie the first one visited stays. With no
// candidate the target falls back to the own torso, so player is set whenever ennemy is, and
// Analyse relies on that when it dereferences player.
void ennemyManag::chooseTarget() {
  if (!gm) gm = engine().findFirst<GameManage>();
  const UnitLife* l = life();
  const bool ally = l && l->Ally;
  hb::SceneObject* self = ennemy.get();
  hb::Vec2 from = self ? self->position2() : object().position2();
  if (playDir && playDir->rb) from = playDir->rb->object().position2();

  hb::SceneObject* best = nullptr;
  float bestD = 0;
  if (gm)
    gm->forEach(!ally, [&](hb::SceneObject& o) {
      if (&o == self) return;
      const float d = (o.position2() - from).sqrMagnitude();
      if (!best || d < bestD) {
        best = &o;
        bestD = d;
      }
    });
  if (!best) hb::log::debug(object().name(), ": no opponent to target");
  player = best ? best : self;
}

void ennemyManag::Analyse() {
  chooseTarget();
  // Negative health ends the repetition, but the current call runs on; actionState then returns
  // early because it requires health above 0.
  if (health() < 0) cancelInvoke();
  if (!ennemy) return;

  hb::Random& random = engine().random();
  const hb::SceneObject* self = ennemy.get();
  switch (AI_STATE) {
  case Idle:
    // With no opponent the target is the character itself: distance 0 and the ray that is not cast
    // pass both tests, so it enters Attack, where attackStep makes it stand still.
    if (distance2(player->position(), self->position()) < kNoticeDistance2 &&
        traceRay(self, player.get()))
      AI_STATE = Attack;
    actionState();
    break;
  case Attack:
    // The draw comes first, so sight is tested in about one analysis in ten, and the stored
    // positions are refreshed only then. A search therefore starts from the last clear test, which
    // may be several analyses old.
    if (random.range(0.0f, 1.0f) > 0.9f && !traceRay(self, player.get())) AI_STATE = Search;
    actionState();
    break;
  case Search: {
    hb::log::debug(object().name(), ": searching (", numCantSee, " misses)");
    const bool giveUp = random.range(0.0f, 1.0f) > 0.9f;
    // Giving up (about one analysis in ten) and arriving are both handled before the sight test,
    // so this call goes to Idle without looking for the target.
    if (giveUp || (posJoueurOld - self->position2()).sqrMagnitude() < kArrivedDistance2) {
      AI_STATE = Idle;
      numCantSee = 0;
      actionState();
      hb::log::debug(object().name(), ": search over, idle");
    } else if (traceRay(self, player.get())) {
      AI_STATE = Attack;
      numCantSee = 0;
      actionState();
      hb::log::debug(object().name(), ": target found again");
    } else {
      // Counted before actionState, so the seventh miss of a search already takes the return
      // branch of searchStep.
      ++numCantSee;
      actionState();
      hb::log::debug(object().name(), ": target still unseen");
    }
    break;
  }
  default:
    break;
  }
}

void ennemyManag::actionState() {
  // The negated comparison also stops on a health that is not a number.
  if (!(health() > 0) || !playDir || !ennemy) return;
  const hb::Vec2 E = ennemy->position2();
  const hb::Vec2 P = player ? player->position2() : E;
  switch (AI_STATE) {
  case Idle:
    // A point of the unit circle divided by 1.5 gives an input of length 0.67 at most, against 1
    // when pursuing.
    playDir->direction = engine().random().insideUnitCircle() / 1.5f;
    break;
  case Attack:
    attackStep(P, E);
    break;
  case Search:
    searchStep(E);
    break;
  default:
    break;
  }
}

void ennemyManag::attackStep(hb::Vec2 P, hb::Vec2 E) {
  PlayerDirection& pd = *playDir;
  // Without an opponent (the target is itself) the character stands and starts nothing: the
  // jitter alone would walk it about, and every ability in range of distance 0 would fire at
  // itself.
  if (!hasOpponent()) {
    pd.direction = {0, 0};
    return;
  }
  hb::Random& random = engine().random();
  const float jx = random.range(-0.2f, 0.2f);
  const float jy = random.range(-0.1f, 0.3f);
  // Set before the return below, so the character keeps turning towards its target while an
  // ability runs.
  pd.direction = (P - E + hb::Vec2{jx, jy}).normalized();
  if (pd.Combat || stunned()) return;

  const float s = distance2(player->position(), ennemy->position());
  const bool fullSpeed = engine().time().timeScale > 0.99f;
  for (int i = 0; size_t(i) < abilities.size(); ++i) {
    if (!listed(i) || !(s <= float(rangeAbilities[size_t(i)]))) continue;
    // Each entry in range uses one draw, and a failed draw passes the turn to the next entry. A
    // chance of 50 accepts 51 of the 101 possible values. In slowed time the draws still happen
    // but nothing starts.
    const int c = random.range(0, 100);
    if (c > chanceAbilities[size_t(i)] || !fullSpeed) continue;
    // The chosen ability: a grounded one in the air, or one already running, ends the scan.
    if (i == groundedAbility && !pd.control) break;
    startAbility(i);
    break;
  }
}

void ennemyManag::searchStep(hb::Vec2 E) {
  PlayerDirection& pd = *playDir;
  hb::Vec2 d;
  float jumpAbove = 0.6f;
  if (numCantSee < kSearchesBeforeReturn) {
    d = (posJoueurOld - E).normalized();
  } else {
    const float back = (posEnnemy - E).sqrMagnitude();
    // Farther than about 5.5 units (30 squared) from its own stored position, the character only
    // walks back there and tries no jump. Once near, it heads along the fixed line from that spot
    // to the target's stored position.
    if (back > kReturnDistance2) {
      pd.direction = (posEnnemy - E).normalized();
      return;
    }
    d = (posJoueurOld - posEnnemy).normalized();
    jumpAbove = 0.3f;
    hb::log::debug(object().name(), ": back where the target was seen (", back, ")");
  }
  pd.direction = d;
  // On a unit vector, 0.6 asks for a climb steeper than about 37 degrees, and the 0.3 of the
  // return phase for about 17. The jump then depends on its chance alone; its range entry is not
  // compared.
  if (pd.Combat || AbilityJump < 0 || !(d.y > jumpAbove)) return;
  if (!listed(AbilityJump)) return;
  const int c = engine().random().range(0, 100);
  if (c <= chanceAbilities[size_t(AbilityJump)]) startAbility(AbilityJump);
}

// Starting is no more than enabling the component: its own step script does the rest and disables
// it at the end, which makes it startable again.
bool ennemyManag::startAbility(int i) {
  if (!listed(i)) return false;
  hb::Component* a = abilities[size_t(i)].get();
  if (a->enabled()) return false;
  a->setEnabled(true);
  return true;
}
