/*
 * Carries a character from spawn through hits, stuns and timed effects to its corpse. On waking it
 * checks the authored values, finds the scene's audio source, camera and registry, and lists its
 * torso; start looks for the registry again if it was not there yet. ApplyDamage lowers health and
 * hands over to deathSequence the first time none is left, with InstantDeath as the guard against
 * a second run. A stun switches the scriptRemove components off and a timed RemoveStun switches
 * them on again, provided health is still above 0. Enlargement and paralysis likewise pair a start
 * with a timed reverse.
 */
#include "game/core/life/unit_life.h"
#include "game/core/attack/limbs.h"
#include "game/core/attack/sound_levels.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_view.h"
#include "game/core/body/body_constants.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/life_links.h"
#include "game/core/records/shared_records.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/game_manage.h"

namespace {

constexpr float kStunDivisor = 1.7f;
constexpr float kBigScale = 1.5f;
constexpr int kEffectsOnPriority = 128;

using limb::enable;

template <class F> void forEachBody(hb::SceneObject& root, F&& f) {
  for (hb::RigidBody* b : root.getComponentsInChildren<hb::RigidBody>()) f(*b);
}

void scaleObject(hb::SceneObject& o, float sx, float sy, float sz) {
  hb::Vec3 s = o.localScale();
  o.setLocalScale({s.x * sx, s.y * sy, s.z * sz});
}

hb::SpriteView* spriteOf(hb::SceneObject& o) {
  if (auto* s = o.getComponent<hb::SpriteView>()) return s;
  return o.getComponentInChildren<hb::SpriteView>();
}

} // namespace

float greyLevel(hb::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// White gives 2.2 and is cut to 0.9, black gives 0.2 and is raised to 0.4, and pure blue falls
// between at 0.428. A corpse is therefore neither fully black nor fully white.
float corpseGrey(hb::Color c) { return hb::clamp((greyLevel(c) + 0.1f) * 2, 0.4f, 0.9f); }

// The ratio is the squared distance at which the sound fades out: with 400, a listener 10 units
// away gets 1 - 100 / 400 = 0.75 before the cap, and one 20 or more units away gets 0.
float distanceVolume(float d2, float ratio, float maxVolume) {
  return hb::clamp(1 - d2 / ratio, 0, maxVolume);
}

std::vector<std::string> UnitLife::validate() const {
  std::vector<std::string> faults;
  // Written as !(x > 0) because a NaN fails every comparison and would slip through x <= 0.
  // Characters with IninityHP get their health in awake, and those already dead need none, so both
  // skip this check.
  if (!IninityHP && (!(MaxHp > 0) || !std::isfinite(MaxHp)) && !InstantDeath)
    faults.push_back(hb::log::concat("MaxHp is ", MaxHp, ", must be above 0"));
  if (!(DamageRes > 0) || !std::isfinite(DamageRes))
    faults.push_back(hb::log::concat("DamageRes is ", DamageRes, ", must be above 0"));
  if (!(stunRes > 0) || !std::isfinite(stunRes))
    faults.push_back(hb::log::concat("stunRes is ", stunRes, ", must be above 0"));
  if (!playDir)
    faults.push_back("playDir is missing");
  else if (!playDir->rb)
    faults.push_back("playDir has no torso rb");
  if (scriptRemove.size() < 5) {
    faults.push_back(
        hb::log::concat("scriptRemove has ", scriptRemove.size(), " entries, needs at least 5"));
  } else {
    hb::Component* e4 = scriptRemove[4].get();
    if (!e4 || &e4->object() != &object())
      faults.push_back("scriptRemove entry 4 is not on the character's root");
    else if (!e4->object().getComponent<PlayerDirection>())
      faults.push_back("scriptRemove entry 4 has no body controller beside it");
  }
  return faults;
}

hb::SceneObject* UnitLife::torso() const {
  if (!playDir || !playDir->rb) return nullptr;
  return &playDir->rb->object();
}

bool UnitLife::listed(bool ally) const {
  hb::SceneObject* t = torso();
  return gm && t && gm->contains(*t, ally);
}

// Until awake has set validStunList_ the answer is playDir, which may be null.
PlayerDirection* UnitLife::stunTarget() const {
  if (validStunList_)
    if (auto* pd = scriptRemove[4]->object().getComponent<PlayerDirection>()) return pd;
  return playDir.get();
}

void UnitLife::awake() {
  // Timed calls name their method by string, so each string passed to invoke or cancelInvoke must
  // match a name bound here.
  bindMethod("RemoveStun", &UnitLife::RemoveStun);
  bindMethod("CombAct", &UnitLife::CombAct);
  bindMethod("deflash", &UnitLife::deflash);
  bindMethod("soundDeath", &UnitLife::soundDeath);
  bindMethod("init", &UnitLife::init);
  bindMethod("bigTrans", &UnitLife::bigTrans);
  bindMethod("BiggerReverse", &UnitLife::BiggerReverse);
  bindMethod("ParalyseReverse", &UnitLife::ParalyseReverse);
  bindMethod("changeFactionDelay", &UnitLife::changeFactionDelay);

  // Damaged authored values are refused: logged by name; the resistances fall back to 1, so one
  // bad character cannot kill itself on its first hit or hang in a stun.
  std::vector<std::string> faults = validate();
  for (const std::string& f : faults) hb::log::error("UnitLife on '", object().name(), "': ", f);
  if (!(DamageRes > 0) || !std::isfinite(DamageRes)) DamageRes = 1;
  if (!(stunRes > 0) || !std::isfinite(stunRes)) stunRes = 1;
  // Remembered so that stunTarget can index entry 4 without repeating the size and owner checks.
  validStunList_ = scriptRemove.size() >= 5 && scriptRemove[4] &&
                   &scriptRemove[4]->object() == &object() &&
                   scriptRemove[4]->object().getComponent<PlayerDirection>();

  // The flag only grants a large pool: ApplyDamage still subtracts from the 9999, and the
  // character dies if it is used up.
  if (IninityHP)
    MaxHp = MAXHPt = 9999;
  else
    MAXHPt = MaxHp;

  hb::Engine& e = engine();
  source = e.findFirst<hb::AudioSource>();
  camData = life_links::findCamera(e);
  gm = e.findFirst<GameManage>();

  if (hb::SceneObject* t = torso(); t && gm) gm->add(*t, Ally);
  // Must follow the registry lookup, because changeFaction may list the torso again as well as
  // moving the body parts to the player's layer.
  if (Ally && !Joueur) changeFaction(PlayerSideLayer);

  if (boss && playDir && playDir->rb2) playDir->rb2->setVelocity({0, -200});
  if (Joueur) invoke("init", 0.02f);
}

void UnitLife::start() {
  // A registry placed after this character woke (a scene built in another order) still gets it.
  if (gm || InstantDeath) return;
  gm = engine().findFirst<GameManage>();
  if (!gm) {
    hb::log::warnOnce("UnitLife.gm", "UnitLife: the scene has no GameManage; '", object().name(),
                      "' is on no side's list");
    return;
  }
  if (hb::SceneObject* t = torso()) gm->add(*t, Ally);
}

void UnitLife::init() {
  // MAXHPt was taken from the authored health in awake, so the player's health is refilled to that
  // maximum when this timed call runs.
  if (!IninityHP) MaxHp = MAXHPt;
}

void UnitLife::ApplyDamage(float damage) {
  // A corpse is never healed: health above 0 would let a stun's end or a side change bring it
  // back to life.
  if (InstantDeath && damage < 0) return;
  // A NaN would spread to MaxHp, fail the MaxHp > 0 test below and start the death sequence.
  if (std::isnan(damage)) {
    hb::log::warnOnce("UnitLife.nanDamage", "UnitLife: a damage of NaN was ignored");
    return;
  }
  // With a DamageRes of 2, 30 damage costs 15 points. Healing is divided too, so -30 gives back
  // 15.
  MaxHp -= damage / DamageRes;
  if (MaxHp > MAXHPt) MaxHp = MAXHPt;
  if (MaxHp > 0) {
    if (healthBar) life_links::refreshHealthBar(*healthBar);
    return;
  }
  // Further hits on a corpse still lower MaxHp but do not repeat the sequence.
  if (InstantDeath) return;
  deathSequence();
}

void UnitLife::deathSequence() {
  // Raised before anything else, so damage arriving while the sequence runs cannot start it again.
  InstantDeath = true;
  hb::SceneObject& root = object();

  hb::Vec3 p = root.localPosition();
  root.setLocalPosition({p.x, p.y, p.z + 0.1f});

  float g = corpseGrey(col);
  for (hb::SpriteView* s : root.getComponentsInChildren<hb::SpriteView>()) s->color = {g, g, g, 1};

  // A RemoveStun still pending does not switch these back on, because it returns when health is
  // not above 0.
  for (auto& c : scriptRemove) enable(c.get(), false);

  hb::Random& random = engine().random();
  for (hb::HingeJoint* j : root.getComponentsInChildren<hb::HingeJoint>()) {
    // Integer draws include both ends, so 4 of the 20 values (0 to 3) pass: about one joint in
    // five loses its limits, and is disabled as well when entier is false.
    if (random.range(0, 19) > 3) continue;
    j->setUseLimits(false);
    if (!entier) j->setEnabled(false);
  }

  if (deathScript) life_links::enableCorpse(*deathScript);

  forEachBody(root, [](hb::RigidBody& b) { b.object().setLayer(DeadBodyLayer); });

  if (Joueur) persoDeath();
  invoke("soundDeath", 0.2f);

  if (hb::SceneObject* t = torso(); t && gm) gm->remove(*t);
}

void UnitLife::persoDeath() {
  GameInstance* gi = GameInstance::get();
  if (!gi) gi = engine().findFirst<GameInstance>();
  if (!gi) {
    hb::log::warn("UnitLife: the player died with no GameInstance; nothing saved");
    return;
  }
  gi->energy = 0;
  gi->vie = 50;
  gi->saveJeux();
}

void UnitLife::StunActivate(float dure) {
  if (std::isnan(dure)) {
    hb::log::warnOnce("UnitLife.nanStun", "UnitLife: a stun of NaN was ignored");
    return;
  }
  // The immunity applies only while health is at least 0; below that the stun goes through.
  if (ANTI_Stun && MaxHp >= 0) return;
  float t = dure / kStunDivisor;
  if (dure > 0 && !stun) {
    for (auto& c : scriptRemove) enable(c.get(), false);
    if (PlayerDirection* pd = stunTarget()) {
      if (!Joueur) pd->accel = 0.4f;
      pd->direction = {0, 0};
    }
    // Holds the time before stunRes is applied. A dure of 3.4 stores 2 s here, while a stunRes of
    // 2 brings RemoveStun after 1 s.
    stunDuration = t;
    // With negative health no end is scheduled, so the components stay off.
    if (MaxHp >= 0) {
      invoke("RemoveStun", t / stunRes);
      hb::log::debug("stun ", object().name(), " for ", t / stunRes, " s");
      flash();
    }
    stun = true;
  } else if (stun) {
    // The new time replaces what was left instead of adding to it: with stunRes 1, a dure of 1.7
    // ends the stun 1 s from now, whether 0.2 s or 3 s remained.
    cancelInvoke("RemoveStun");
    invoke("RemoveStun", t / stunRes);
    hb::log::debug("re-stun ", object().name(), " for ", t / stunRes, " s");
  }
}

void UnitLife::RemoveStun() {
  if (!(MaxHp > 0) || !stun) return;
  for (auto& c : scriptRemove) enable(c.get(), true);
  stun = false;
  // Marks the 0.4 s after a stun, until CombAct clears it.
  stunAfter = true;
  invoke("CombAct", 0.4f);
  // Once the character has recovered, its body no longer counts as thrown.
  if (selfDam) selfDam->setActive(false);
}

void UnitLife::CombAct() { stunAfter = false; }

void UnitLife::changeFaction(int layer) {
  if (MaxHp <= 0) return;
  hb::SceneObject* t = torso();
  // Ally and the lists change only when the torso is still on the opposite layer, so this is
  // decided before the loop below moves it. Repeating a call for the same side does not list the
  // torso twice.
  if (layer == PlayerSideLayer && t && t->layer() == EnemySideLayer) {
    Ally = true;
    if (gm) gm->add(*t, true);
  } else if (layer == EnemySideLayer && t && t->layer() == PlayerSideLayer) {
    if (selfDam) selfDam->setActive(false);
    hb::log::debug(object().name(), " joins the enemies");
    Ally = false;
    if (gm) gm->add(*t, false);
  }
  if (!playDir) return;
  PlayerDirection& pd = *playDir;
  for (const hb::Ref<hb::RigidBody>* part :
       {&pd.tete, &pd.main_1, &pd.main_2, &pd.bras_1, &pd.bras_2, &pd.rb, &pd.rb2, &pd.Pied1,
        &pd.Pied2, &pd.jambe_1R, &pd.jambe_2R})
    if (*part) (*part)->object().setLayer(layer);
  // Reads the layer the loop has just set: the head turns red on the player's side and returns to
  // col otherwise.
  if (pd.tete)
    if (hb::SpriteView* s = spriteOf(pd.tete->object()))
      s->color = pd.tete->object().layer() == PlayerSideLayer ? hb::Color{1, 0, 0, 1} : col;
}

void UnitLife::changeFactionDelay() { changeFaction(EnemySideLayer); }

void UnitLife::ActiveSelfDam() {
  if (selfDam) selfDam->setActive(true);
}

void UnitLife::BiggerReverseTimer() {
  // The flag blocks a restart for 1 s, not for the full 10 s. A second start after 3 s takes the
  // bodies to 2.25 times their size and DamageRes to 4 times, and schedules a reverse of its own.
  if (bigTransfor) return;
  invoke("BiggerReverse", 10);
  invoke("bigTrans", 1);
  bigTransfor = true;
  forEachBody(object(),
              [](hb::RigidBody& b) { scaleObject(b.object(), kBigScale, kBigScale, kBigScale); });
  DamageRes *= 2;
}

void UnitLife::bigTrans() { bigTransfor = false; }

void UnitLife::BiggerReverse() {
  // Undoes one start, so these factors must stay the inverses of the 1.5 and 2 used in
  // BiggerReverseTimer.
  constexpr float k = 1 / kBigScale;
  forEachBody(object(), [](hb::RigidBody& b) { scaleObject(b.object(), k, k, k); });
  DamageRes *= 0.5f;
}

void UnitLife::ToxicState() {
  // The swelling multiplies the current scale by a random factor per body part, so a repeat would
  // compound it.
  if (toxic) return;
  hb::Random& random = engine().random();
  forEachBody(object(), [&](hb::RigidBody& b) {
    if (!b.object().compareTag(BodyPartTag)) return;
    float f = random.range(1.0f, 2.0f);
    scaleObject(b.object(), f, f, 1);
  });
  if (playDir) {
    if (playDir->corpsScript1) playDir->corpsScript1->setEnabled(false);
    if (playDir->corpsScript2) playDir->corpsScript2->setEnabled(false);
    playDir->BrasType = 1;
  }
  toxic = true;
}

void UnitLife::ParalyseReverseTimer() {
  invoke("ParalyseReverse", 1.5f);
  forEachBody(object(), [](hb::RigidBody& b) {
    b.setVelocity({0, 0});
    // Only rotation is locked; the bodies start from rest but can still be moved.
    b.setConstraints(hb::kFreezeRotation);
  });
}

void UnitLife::ParalyseReverse() {
  forEachBody(object(), [](hb::RigidBody& b) { b.setConstraints(hb::kFreezeNone); });
}

void UnitLife::DesRigid() {
  forEachBody(object(), [](hb::RigidBody& b) { b.setSimulated(false); });
}

void UnitLife::flash() {
  if (MaxHp >= 0) invoke("deflash", 0.2f);
}

void UnitLife::deflash() {}

void UnitLife::soundDeath() {
  // The source's priority serves as the effects switch: any value other than 128 silences the
  // death sound.
  if (!source || source->priority != kEffectsOnPriority) return;
  if (!deathSound || deathSound->AllSounds.empty()) return;
  hb::SceneObject* t = torso();
  if (!t) return;
  std::optional<hb::Vec2> ear = life_links::listeningPoint(engine(), camData.get());
  if (!ear) return;
  float v = distanceVolume((t->position2() - *ear).sqrMagnitude(), sound::body::kDeathRatio,
                           sound::body::kDeathVolume);
  if (v <= sound::kInaudible) return;
  if (hb::ClipPtr clip = deathSound->pick(engine().random())) source->playOnce(clip, v);
}
