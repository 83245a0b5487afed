/*
 * Turns button presses into running abilities and keeps the equipped power, the stamina and the
 * rage-fed moves in step. awake and start prepare the component, and a delayed init equips the
 * sword and loads the slots. onPress equips the wanted power through equipPower, then enables
 * secAbility or one of the special moves; onRelease may add a dash kick. fixedUpdate counts hold
 * time, watches for special moves that ended and takes the slot powers away when stamina is gone.
 * An idle power object is cached in kept_, switched off in lateUpdate and revived by bringBack, so
 * equip order within a frame matters.
 */
#include "game/player/combat_control.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/key_value_store.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_view.h"
#include "engine/ui/widgets.h"
#include "game/core/attack/attack_class.h"
#include "game/core/attack/weapon.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/rage_manag.h"
#include "game/core/life/unit_life.h"
#include "game/player/dash_player.h"
#include "game/player/medite.h"
#include "game/player/player_power.h"
#include "game/player/power_display.h"
#include "game/player/punch_pl.h"
#include "game/player/rage_kick.h"
#include "game/world/flow/doors.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/stored_values.h"
#include "game/world/services/ad_manager.h"
#include "game/world/services/in_game_sound_manag.h"

namespace {

// The floor that ends the game: no music there.
constexpr int kEndingFloor = 79;
constexpr float kBarHeight = 3.5f;
constexpr float kJumpThreshold = 0.3f;
constexpr float kJumpSpeed = 30;

// Accepts 0 (empty) up to and including power::kCount, the same range that kept_ has entries for.
// Anything else, such as -1 or kCount + 1, is logged under the given slot name and becomes 0.
int sanitiseSlot(int p, const char* what) {
  if (p >= 0 && p <= power::kCount) return p;
  hb::log::warn("combatControl: ", what, " holds ", p, ", not a power number; slot emptied");
  return 0;
}

} // namespace

// Repairs SelectedIcon before it is used as an index into the two-element AbilitiesNum. The field
// is public, so code that indexes with it goes through here first.
int combatControl::selectedSlot() {
  if (SelectedIcon != 0 && SelectedIcon != 1) {
    hb::log::warn("combatControl: selected slot ", SelectedIcon, " is not 0 or 1; 0 taken");
    SelectedIcon = 0;
  }
  return SelectedIcon;
}

UnitLife* combatControl::life() const { return playDir ? playDir->Char.get() : nullptr; }

void combatControl::awake() {
  // The strings must match those passed to invoke, in start, addNewAbility and ContinueOption: the
  // delayed calls are made by name.
  bindMethod("init", &combatControl::init);
  bindMethod("SelectNextAbility", &combatControl::SelectNextAbility);
  bindMethod("RestartLevel", &combatControl::RestartLevel);
  if (!punch) punch = getComponent<PunchPl>();
  // Until init equips a power, the buttons have the base punch to fire.
  if (!secAbility) secAbility = punch;
  if (!rage) rage = getComponent<rageManag>();
}

void combatControl::start() {
  GI = GameInstance::get();
  if (!GI) GI = engine().findFirst<GameInstance>(true);
  adShow();
  // init runs a moment later, not here, so the buttons and icons are not set up when start
  // returns.
  invoke("init", 0.02f);
  availAb = 3;
}

// Counts one floor start and shows a video once the count passes 3: a stored 3 becomes 4, the
// video is requested and the count returns to 0. Instant deaths add to the same counter in
// fixedUpdate. Without an AdManager the count is left as it is, so the next start tries again.
void combatControl::adShow() {
  if (!GI) return;
  if (++GI->numAd > 3) {
    if (!AdManager::Instance) return;
    AdManager::Instance->ShowVideo();
    GI->numAd = 0;
  }
}

void combatControl::init() {
  source = engine().findFirst<hb::AudioSource>();
  // References that are already set are kept; the lookup on this object only fills the empty ones.
  // A move still missing afterwards is simply not available, as startSpecial ignores a null
  // component.
  if (!rageKick) rageKick = getComponent<Hit_one2>();
  if (!dashKick) dashKick = getComponent<dashPlayer>();
  if (!taunt) taunt = getComponent<provok1>();
  if (!release) release = getComponent<PowerUnleasehed>();
  megaPowerNum = 1;
  equipPower(power::kSword); // the sword is equipped at every floor start

  if (GI) {
    // The session's values replace the defaults only when a GameInstance was found. Any selected
    // slot other than 1 is read as 0, and the warning below reports the values that were neither.
    stam = GI->energy;
    SelectedIcon = GI->selectWeapon == 1 ? 1 : 0;
    if (GI->selectWeapon != 0 && GI->selectWeapon != 1)
      hb::log::warn("combatControl: selected slot ", GI->selectWeapon, " is not 0 or 1; 0 taken");
    AbilitiesNum[0] = sanitiseSlot(GI->arme1, "slot 0");
    AbilitiesNum[1] = sanitiseSlot(GI->arme2, "slot 1");
  }

  // Comes after the slots are loaded, since the frames and button icons are drawn from
  // SelectedIcon and AbilitiesNum.
  colourSlotFrames();
  if (displayIcon) displayIcon->SetIcons();
  SetButtonIcon();

  if (GI && source) {
    // A source without a clip (no music authored) has nothing to start.
    const bool hasMusic = source->clip != nullptr;
    if (GI->Music != 1 || GameInstance::levelData == kEndingFloor) {
      if (hasMusic) source->play();
      source->stop();
    } else if (hasMusic && !source->isPlaying()) {
      source->play();
    }
    // The priority doubles as the sound effects switch: click() plays only while it is exactly
    // 128, so 127 silences the button clicks.
    if (GI->SoundEffect == 0) source->priority = 127;
  }

  if (auto* music = InGameSoundManag::instanceMusic.get()) {
    if (cam) music->camera = &cam->object();
    music->FollowCam = true;
  }

  if (GI) {
    const bool aimOn = readStored(GI->store(), StoredKey::aimIndicatorSetting) == 1;
    if (DirectionIndic) DirectionIndic->text = aimOn ? aimIndicatorOnLabel : aimIndicatorOffLabel;
    if (DirIndicObj) DirIndicObj->setActive(aimOn);
  }
}

// Replaces the equipped power with p. The old one goes first because UnEquipPower still needs the
// old SecondPowerValue. SecondPowerValue takes p even if building then fails, so onPress sees the
// power as equipped and does not try to build it again on each press; secAbility stays null and
// the press is only logged. For a number that is not valid, such as 0 from an empty slot, the base
// punch remains.
void combatControl::equipPower(int p) {
  UnEquipPower();
  SecondPowerValue = p;
  if (!power::valid(p)) return; // the base punch stays
  secAbility = nullptr;         // until the power's ability is found

  const int ti = power::templateIndex(p);
  const std::string name =
      size_t(ti) < weaponTypeAbility.size() ? weaponTypeAbility[size_t(ti)] : std::string();
  if (name.empty() || !hb::Registry::get().hasTemplate(name)) {
    hb::log::warnOnce({"combatControl:template", p}, "combatControl: power ", p, " has no template",
                      name.empty() ? "" : " '", name, name.empty() ? "" : "'",
                      "; it fires nothing");
    return;
  }
  if (!playDir || !playDir->main_1) {
    hb::log::warnOnce("combatControl:hand", "combatControl: no right hand to equip powers on");
    return;
  }
  hb::SceneObject& hand = playDir->main_1->object();
  hb::SceneObject* parent = &hand;
  switch (power::mount(p)) {
  case power::Mount::Head:
    // A fighter without a head reference carries a head power on the hand instead.
    parent = tete ? tete.get() : &hand;
    break;
  case power::Mount::Controller:
    // Powers of this mount hang under the fighter root, so they do not follow the hand by
    // parenting; the hinge further down ties them to it.
    parent = &object();
    break;
  case power::Mount::Hand:
  case power::Mount::HandWhip:
    break;
  }
  // A kept object comes back switched off and is activated here. Null means there is none to
  // reuse, and a new one is instantiated and remembered by keep.
  hb::SceneObject* obj = bringBack(p, hand);
  if (obj) {
    obj->setActive(true);
  } else {
    obj = engine().instantiate(name, hand.position2(), hand.rotation(), parent);
    if (!obj) return;
    if (power::mount(p) == power::Mount::HandWhip) obj->setLocalPosition(kWhipMount);
    keep(p, *obj);
  }
  SecondWeapon = obj;

  auto* ability = obj->getComponentInChildren<ATTACK_CLASS>(true);
  if (!ability) {
    hb::log::warnOnce({"combatControl:ability", p}, "combatControl: template '", name,
                      "' of power ", p, " carries no ability; it fires nothing");
    return;
  }
  secAbility = ability;
  // The ability waits disabled: onPress starts it by enabling it, and UnEquipPower reads the
  // disabled state as a sign that it is idle.
  ability->setEnabled(false);
  if (auto* base = dynamic_cast<AbilityBase*>(ability)) {
    base->playMove = playDir;
    const int ri = power::recordIndex(p);
    // Without a record in the list the template's own (if any) stays.
    if (size_t(ri) < AbilityList.size() && AbilityList[size_t(ri)])
      base->DataPunch = AbilityList[size_t(ri)];
    if (!base->DataPunch)
      hb::log::warnOnce({"combatControl:record", p}, "combatControl: power ", p,
                        " has no record; its ability does nothing");
  }
  auto* pp = dynamic_cast<PlayerPower*>(ability);
  if (pp && power::linksController(p)) pp->cc = this;
  if (power::mount(p) == power::Mount::Controller) {
    if (auto* hinge = obj->getComponentInChildren<hb::HingeJoint>(true))
      hinge->setConnectedBody(playDir->main_1.get());
    if (auto* w = obj->getComponentInChildren<arme>(true)) {
      // Makes sure element 0 exists before it is written.
      if (w->Ability.empty()) w->Ability.resize(1);
      w->Ability[0] = ability;
    }
  }
  // Runs last, once the body, the record, the controller link and the hinge are in place, for
  // revived objects as well as new ones.
  if (pp) pp->weaponInit();
}

// Takes the current power off and falls back to the base punch. An idle object is only marked as
// leaving and stays in kept_ for the next equip; one that is still running is destroyed. It must
// run before SecondPowerValue changes, as that number picks the kept_ entry.
void combatControl::UnEquipPower() {
  ATTACK_CLASS* a = secAbility.get();
  const bool isPower = a && a != punch.get() && power::valid(SecondPowerValue);
  bool idle = false; // between uses: kept for the next equip
  if (isPower) {
    // The flying kick is stopped before idle is worked out, so the test below sees the state this
    // leaves behind.
    if (SecondPowerValue == power::kFlyingKick) a->StunInCombat();
    auto* base = dynamic_cast<AbilityBase*>(a);
    // Idle means disabled and, for an AbilityBase, with its time back at 0. A disabled ability
    // whose time is still running does not count, so its object is not reused half way through a
    // use.
    idle = !a->enabled() && (!base || base->time == 0);
    if (auto* pp = dynamic_cast<PlayerPower*>(a)) pp->weaponRemove();
    // Components on the fighter root of exactly the same class as the ability go too; typeid does
    // not match derived classes.
    const std::type_info& kind = typeid(*a);
    for (auto& c : object().components())
      if (!c->destroyed() && typeid(*c) == kind) engine().destroy(c.get());
  }
  // SecondWeapon is set only after equipPower has accepted the number, which keeps this index
  // within kept_.
  if (hb::SceneObject* w = SecondWeapon.get()) {
    KeptPower& k = kept_[size_t(SecondPowerValue)];
    if (idle && k.obj.get() == w)
      k.leaving = true; // switched off where a destroyed one would go: at the frame's end
    else
      engine().destroy(w);
  }
  SecondWeapon = nullptr;
  secAbility = punch;
}

// Records a freshly built object so that bringBack can restore it. The root's own pose is not
// stored, because bringBack places the root at the hand again.
void combatControl::keep(int p, hb::SceneObject& obj) {
  KeptPower& k = kept_[size_t(p)];
  k.obj = &obj;
  k.ability = obj.getComponentInChildren<ATTACK_CLASS>(true);
  k.leaving = false;
  k.built.clear();
  recordParts(obj, k.built);
  obj.getComponentsInChildren(keptBodies_, true); // room for its renew and put-away, while building
  keptBodies_.clear();
  // Filling the list once and clearing it leaves its capacity in place, so a later putAway of this
  // power need not grow it.
  obj.getComponentsInChildren(keptColliders_, true);
  keptColliders_.clear();
}

// Walks the tree depth first and notes each part with its parent. The parent is what lets
// bringBack tell a part that has since been attached elsewhere.
void combatControl::recordParts(hb::SceneObject& o, std::vector<PartPose>& out) {
  for (hb::SceneObject* c : o.children()) {
    out.push_back({c, &o, c->localPosition(), c->localScale(), c->localRotation()});
    recordParts(*c, out);
  }
}

hb::SceneObject* combatControl::bringBack(int p, const hb::SceneObject& hand) {
  KeptPower& k = kept_[size_t(p)];
  hb::SceneObject* obj = k.obj.get();
  // An object that was destroyed, or is waiting to be at the end of the frame, cannot be reused.
  if (!obj || obj->destroyPending()) return nullptr;
  if (k.leaving) {
    // Put away in this very frame (the same power equipped again at once): a fresh copy
    // replaces it, as the old one would still be there until the frame's end.
    k.leaving = false;
    // Example: equipping the same power twice in one frame. The first object is marked as leaving
    // by the second call's UnEquipPower, so it is destroyed here and equipPower builds another.
    engine().destroy(obj);
    return nullptr;
  }
  // Parts in the poses they were built in (a part moved elsewhere is left where it is).
  for (const PartPose& pp : k.built) {
    hb::SceneObject* part = pp.part.get();
    if (!part || part->parent() != pp.parent.get()) continue;
    part->setLocalPosition(pp.pos);
    part->setLocalRotation(pp.rot);
    const hb::Vec3 s = part->localScale();
    if (s.x != pp.scale.x || s.y != pp.scale.y || s.z != pp.scale.z) part->setLocalScale(pp.scale);
  }
  // The root is set after its parts; their poses are local, so they move along with it. The whip
  // then gets the same local offset as a newly built one.
  obj->setPosition(hand.position2());
  obj->setRotation(hand.rotation());
  if (power::mount(p) == power::Mount::HandWhip) obj->setLocalPosition(kWhipMount);
  // Made new where a fresh copy would be: last in the creation order, new bodies at rest.
  renew(*obj);
  // Bodies the power keeps outside its own object are not reached by the renewal of obj, so each
  // is renewed separately, after it.
  if (auto* pp = dynamic_cast<PlayerPower*>(k.ability.get()))
    for (const auto& b : pp->keptOutside())
      if (b) renew(b->object());
  return obj;
}

// Shared by the power's root and its outside bodies. The scratch list is emptied first, so only
// bodies under o are renewed.
void combatControl::renew(hb::SceneObject& o) {
  engine().renew(o);
  keptBodies_.clear();
  o.getComponentsInChildren(keptBodies_, true);
  for (hb::RigidBody* b : keptBodies_) b->renewBody();
}

// Finishes what UnEquipPower began for an idle power. The stow step comes first, while the object
// is still active, and the mark is cleared even when the object is already gone.
void combatControl::putAway(KeptPower& k) {
  k.leaving = false;
  if (auto* pp = dynamic_cast<PlayerPower*>(k.ability.get())) pp->weaponStow();
  hb::SceneObject* o = k.obj.get();
  if (!o) return;
  o->setActive(false);
  // Its colliders on the hand's body go as a destroyed power's would.
  o->getComponentsInChildren(keptColliders_, true);
  for (hb::Collider* c : keptColliders_) c->release();
  // These are raw pointers, so none is held beyond this call.
  keptColliders_.clear();
}

// Waiting until here gives bringBack the chance to see the mark when the same power is equipped
// again within the frame.
void combatControl::lateUpdate() {
  for (KeptPower& k : kept_)
    if (k.leaving) putAway(k);
}

// Handles a press in order: end a running special move, equip the button's power if it differs,
// then attack when the joystick is pushed or do the idle action when it is at rest. Returning
// after ending a move leaves pressButton_ untouched, so letting go of that press cannot count as a
// charged one.
void combatControl::onPress(int buttonNum) {
  if (buttonNum < 0 || buttonNum > 2) {
    hb::log::warnOnce("combatControl:button", "combatControl: no button ", buttonNum);
    return;
  }
  if (endSpecialForPress()) return;
  pressButton_ = buttonNum;
  const int wanted = buttonNum == 2 ? power::kSword : AbilitiesNum[size_t(buttonNum)];
  // Pressing the same button again skips the equip and reuses the ability already in place.
  if (wanted != SecondPowerValue) {
    megaPowerNum = wanted;
    if (displayIcon) displayIcon->SetIcons();
    equipPower(megaPowerNum);
  }
  if (!playDir) return;

  if (playDir->direction.sqrMagnitude() != 0) {
    // Read after the equip above, so it is the ability of the button just pressed.
    ATTACK_CLASS* a = secAbility.get();
    if (SecondPowerValue == power::kFlyingKick && rageKick && rageFull()) {
      // Full rage turns the flying kick into the rage kick.
      if (a && a->enabled()) a->StunInCombat();
      // The meter has to be noted before spendRage empties it.
      rageBeforeKick = rage->Rage;
      spendRage();
      startSpecial(Special::RageKick);
      PressTime = 0;
      stam -= kPressCost;
      if (medit && medit->enabled()) medit->meditate = false;
    } else if (!a) {
      hb::log::warnOnce({"combatControl:nothing", SecondPowerValue}, "combatControl: power ",
                        SecondPowerValue, " is not built yet");
    } else if (a->enabled()) {
      hb::log::info("combatControl: power ", SecondPowerValue, " pressed while running");
      hb::log::info("combatControl: restarting it");
      a->StunInCombat();
      // The ability is already enabled, so it must be switched off first for the second call to be
      // a fresh start.
      a->setEnabled(false);
      a->setEnabled(true);
      if (SecondPowerValue != power::kSword) stam -= kPressCost;
    } else {
      a->setEnabled(true);
      PressTime = 0;
      if (SecondPowerValue != power::kSword) stam -= kPressCost;
      if (medit && medit->enabled()) medit->meditate = false;
    }
    Press = PressSecond = JoystickPress = true;
    noJoystickPress = false;
    return;
  }

  // From here the joystick is at rest. A fighter in combat or stunned does nothing, and the Press
  // flags stay as they were.
  UnitLife* l = life();
  if (playDir->Combat || (l && l->stun)) return;
  if (buttonNum != 2) {
    if (taunt) startSpecial(Special::Taunt);
    return;
  }
  // With full rage the main button releases it and returns, so the same press neither meditates
  // nor switches the slot.
  if (release && rageFull()) {
    spendRage();
    startSpecial(Special::Release);
    return;
  }
  Press = true;
  JoystickPress = false;
  noJoystickPress = true;
  if (medit) medit->setEnabled(true);
  SwitchAbility();
  colourSlotFrames();
  if (displayIcon) {
    displayIcon->Time = 100;
    placeBubble();
  }
}

// Ends the press. The charge is judged first, because the next lines clear Press and pressButton_
// that it depends on. With kDashCharge at 30, letting go at a PressTime of 29 gives nothing and 30
// gives the dash kick, provided the joystick is still pushed at that moment.
void combatControl::onRelease(int buttonNum) {
  // A main-button press held long enough with the joystick pushed lets go into a dash kick.
  const bool charged =
      buttonNum == 2 && pressButton_ == 2 && Press && JoystickPress && PressTime >= kDashCharge;
  Press = PressSecond = false;
  pressButton_ = -1;
  if (noJoystickPress && medit) medit->meditate = false;
  if (!charged || !dashKick || dashKick->enabled() || !playDir ||
      playDir->direction.sqrMagnitude() == 0)
    return;
  if (ATTACK_CLASS* a = secAbility.get(); a && a->enabled()) a->StunInCombat();
  // The dash kick costs 0.06 stamina, although the sword press that charged it was free.
  stam -= kPressCost;
  startSpecial(Special::DashKick);
}

bool combatControl::rageFull() const { return rage && rage->Rage >= 1; }

void combatControl::spendRage() {
  if (rage) rage->Rage = 0;
}

hb::Component* combatControl::special(Special s) const {
  switch (s) {
  case Special::RageKick:
    return rageKick.get();
  case Special::DashKick:
    return dashKick.get();
  case Special::Taunt:
    return taunt.get();
  case Special::Release:
    return release.get();
  }
  return nullptr;
}

// Counts the use and sets on at once. A move that ends before the next fixed step is then still
// seen as ended by trackSpecials.
void combatControl::startSpecial(Special s) {
  hb::Component* c = special(s);
  if (!c) return;
  c->setEnabled(true);
  MoveCount& m = moves[size_t(s)];
  ++m.uses;
  m.on = true;
}

// Returns true for any running move, including the release that it does not stop, so the caller
// drops the press in that case too.
bool combatControl::endSpecialForPress() {
  bool running = false;
  for (size_t i = 0; i < kSpecials; ++i) {
    hb::Component* c = special(Special(i));
    if (!c || !c->enabled()) continue;
    running = true;
    // The release is over in a moment and has no clean stop: the press just waits for it.
    if (rageKick.get() == c) rageKick->StunInCombat();
    if (dashKick.get() == c) dashKick->StunInCombat();
    if (taunt.get() == c) taunt->StunInCombat();
  }
  return running;
}

void combatControl::requestStandUp() {
  if (!playDir) return;
  playDir->state = 0;
  playDir->ChangeState = true; // the body stands once its arm block has worn off
}

// Dereferences playDir, so the caller checks it first. Standing means grounded, with the head
// above the hip, the hip above the higher foot and the torso within 25 degrees of vertical either
// way; a missing part counts as not standing.
bool combatControl::bodyUpright() const {
  const PlayerDirection& pd = *playDir;
  if (!pd.rb || !pd.rb2 || !pd.tete || !pd.Pied1 || !pd.Pied2) return false;
  const float feet = std::max(pd.Pied1->position().y, pd.Pied2->position().y);
  return pd.control && pd.tete->position().y > pd.rb2->position().y &&
         pd.rb2->position().y > feet && std::fabs(hb::wrapAngle(pd.rb->rotation())) <= kUprightTilt;
}

// Compares each move's enabled state with that of the previous step to find the one in which it
// ended, then counts the steps until the body stands.
void combatControl::trackSpecials() {
  // The body's pose is read only while a move waits for the body to be up again.
  int upright = -1;
  for (size_t i = 0; i < kSpecials; ++i) {
    hb::Component* c = special(Special(i));
    MoveCount& m = moves[i];
    const bool on = c && c->enabled();
    // Runs before the end is detected below, so the step of the end itself is not counted.
    // Example: the end sets sinceEnd to 0, the next step finds the body down and makes it 1, the
    // one after finds it upright and stores standsAfter = 1.
    if (m.sinceEnd >= 0) {
      if (upright < 0) upright = playDir && bodyUpright();
      if (upright) {
        m.standsAfter = m.sinceEnd;
        m.sinceEnd = -1;
      } else {
        ++m.sinceEnd;
      }
    }
    if (m.on && !on) {
      ++m.ends;
      m.sinceEnd = 0;
      m.standsAfter = -1;
      const auto s = Special(i);
      if (s == Special::RageKick && rage) rageAfterKick = rage->Rage;
      // The limp kicks leave the body without balance: it gets up again.
      if (s == Special::RageKick || s == Special::DashKick) requestStandUp();
    }
    m.on = on;
  }
  // The icons are redrawn only in a step where the meter becomes full or stops being full.
  if (const bool full = rageFull(); full != rageWasFull_) {
    rageWasFull_ = full;
    SetButtonIcon(); // the flying kick's icon shows the rage kick is ready
  }
}

// 1 - SelectedIcon flips between 0 and 1, which relies on selectedSlot having repaired the value.
// If the other slot is empty, the selection goes back.
void combatControl::SwitchAbility() {
  if (availAb > 0) {
    const int previous = selectedSlot();
    SelectedIcon = 1 - SelectedIcon;
    if (AbilitiesNum[size_t(SelectedIcon)] == 0) {
      hb::log::info("combatControl: slot ", SelectedIcon, " is empty; slot ", previous, " kept");
      SelectedIcon = previous;
    }
  }
  SetButtonIcon();
}

void combatControl::SelectNextAbility() {
  // Recounts the filled slots and moves the selection off an empty one: with slots {0, 2} and slot
  // 0 selected, availAb ends at 1 and SelectedIcon at 1.
  availAb = 0;
  selectedSlot();
  for (size_t i = 0; i < AbilitiesNum.size(); ++i) {
    if (AbilitiesNum[i] != 0) {
      ++availAb;
      if (AbilitiesNum[size_t(SelectedIcon)] == 0) SelectedIcon = int(i);
    }
    if (displayIcon && i < displayIcon->SpIcons.size() && displayIcon->SpIcons[i])
      displayIcon->SpIcons[i]->color = int(i) == SelectedIcon ? kSelectedColour : kOtherColour;
  }
  SetButtonIcon();
}

void combatControl::colourSlotFrames() {
  if (!displayIcon) return;
  for (size_t i = 0; i < displayIcon->SpIcons.size(); ++i)
    if (auto* f = displayIcon->SpIcons[i].get())
      f->color = int(i) == SelectedIcon ? kSelectedColour : kOtherColour;
}

// Copies the picture of each slot from the bubble's images to the on-screen buttons, so
// displayIcon's images must be up to date before the call. Buttons without an icon or a source
// image are left alone.
void combatControl::SetButtonIcon() {
  if (!displayIcon) return;
  for (size_t i = 0; i < IconPowerButton.size(); ++i) {
    hb::ui::Image* icon = IconPowerButton[i].get();
    const hb::SpriteView* src =
        i < displayIcon->SpImage.size() ? displayIcon->SpImage[i].get() : nullptr;
    if (!icon || !src) continue;
    icon->texture = src->sprite ? src->sprite->texture : nullptr;
    icon->color =
        AbilitiesNum[i] == power::kFlyingKick && rageFull() ? kRageReadyColour : src->color;
    // An empty slot fires the punch: its button shows no power.
    icon->setEnabled(AbilitiesNum[i] != 0);
  }
}

// Does not check displayIcon; both callers do.
void combatControl::placeBubble() {
  displayIcon->follow();
  displayIcon->object().setActive(true);
}

void combatControl::ActiveDisplay(int activeTime) {
  if (!displayIcon) return;
  displayIcon->Time = activeTime;
  placeBubble();
}

// Puts a picked-up power in the selected slot without ever holding it twice. With slots {2, 3} and
// slot 0 selected, picking up 3 swaps them to {3, 2}, while picking up 4 gives {4, 3} and drops 2.
// The equipped object is not touched: the next press of the slot's button notices the new number
// and equips it.
void combatControl::addNewAbility(int PowerNum) {
  if (!power::valid(PowerNum)) {
    hb::log::warn("combatControl: picked-up power ", PowerNum, " is not a power number; ignored");
    return;
  }
  size_t held = AbilitiesNum.size();
  for (size_t i = 0; i < AbilitiesNum.size(); ++i)
    if (AbilitiesNum[i] == PowerNum) held = i;
  auto& selected = AbilitiesNum[size_t(selectedSlot())];
  if (held < AbilitiesNum.size()) {
    hb::log::info("combatControl: power ", PowerNum, " already in slot ", held, "; swapped");
    std::swap(AbilitiesNum[held], selected);
  } else {
    hb::log::info("combatControl: power ", PowerNum, " put in slot ", SelectedIcon);
    selected = PowerNum;
  }
  // The slots go both to the session, where init reads them at the next floor start, and to the
  // store, which is saved at once.
  if (GI) {
    GI->arme1 = AbilitiesNum[0];
    GI->arme2 = AbilitiesNum[1];
    hb::KeyValueStore& store = GI->store();
    writeStored(store, StoredKey::abilitySlot1Setting, AbilitiesNum[0]);
    writeStored(store, StoredKey::abilitySlot2Setting, AbilitiesNum[1]);
    if (!store.save()) hb::log::error("combatControl: the slots could not be saved");
  }
  invoke("SelectNextAbility", 0.1f);
}

void combatControl::ContinueOption() { invoke("RestartLevel", 0.5f); }

void combatControl::RestartLevel() {
  // The zoom is stored before the reload, while this scene's camera still exists.
  if (GI && cam) writeStored(GI->store(), StoredKey::cameraSizeSetting, cam->orthographicSize);
  if (auto* music = InGameSoundManag::instanceMusic.get()) music->FollowCam = false;
  // A restart can come from a slowed or paused game, so the normal time scale is set before the
  // new scene begins.
  engine().setTimeScale(1);
  engine().reloadScene();
}

void combatControl::click() {
  if (source && source->priority == 128 && !Buttons.empty() && Buttons[0])
    source->playOnce(Buttons[0], sound::ui::kStrongClick);
}

void combatControl::setSlotButtons(bool on) {
  if (hb::SceneObject* bar = StaminaBar.get()) bar->setActive(on);
  for (auto& b : PowerButton)
    if (hb::SceneObject* button = b.get()) button->setActive(on);
}

// Picks the closest fighter that is not the player, not an ally, has life and has a centre.
// Squared distances are enough for comparing, and on a tie the first one found is kept. With no
// candidate nothing happens.
void combatControl::convertNearestEnemy() {
  UnitLife* own = life();
  if (!playDir || !playDir->rb) return;
  const hb::Vec2 from = playDir->rb->position();
  UnitLife* nearest = nullptr;
  float best = 0;
  for (UnitLife* u : engine().findAll<UnitLife>()) {
    // A corpse cannot change sides: skipping it lets the nearest living enemy convert.
    if (u == own || u->Ally || u->MaxHp <= 0 || !u->centre) continue;
    const float d2 = (u->centre->position() - from).sqrMagnitude();
    if (!nearest || d2 < best) nearest = u, best = d2;
  }
  if (nearest) nearest->changeFaction(9);
}

void combatControl::fixedUpdate() {
  // 1. Instant death: the continue button, the advert counter, the nearest enemy converts.
  // The button is looked at only once the fighter is down.
  UnitLife* l = life();
  // The block runs once per death: the continue button being active marks it as handled, or
  // deathHandled_ when there is no button.
  if (l && l->InstantDeath && !(ContinueButton ? ContinueButton->activeSelf() : deathHandled_)) {
    deathHandled_ = true;
    if (ContinueButton) ContinueButton->setActive(true);
    if (DeathLine)
      DeathLine->text = "Knocked out on floor " + door::floorLabel(GameInstance::levelData, "-") +
                        ": continue to try it again";
    if (GI) ++GI->numAd;
    convertNearestEnemy();
  }

  // 2. Hold time of the current press; the bubble shows when a dash kick is charged.
  if ((JoystickPress || noJoystickPress) && Press) ++PressTime;
  // The equality makes the cue appear once per press, in the step where the charge is reached, and
  // not again while the button stays down.
  if (Press && JoystickPress && pressButton_ == 2 && PressTime == kDashCharge && dashKick)
    ActiveDisplay(kDashCueSteps);
  trackSpecials();

  // 3. Stamina: the slot buttons need some; without it the sword is forced.
  stam = hb::clamp(stam, 0, 1);
  // Presses subtract without checking, so stam may arrive below zero: 0.05 less a cost of 0.06 is
  // clamped to 0, the slot buttons and the bar hide, and the sword, which costs nothing, replaces
  // the slot power.
  if (stam > kEmptyStamina) {
    setSlotButtons(true);
  } else {
    setSlotButtons(false);
    if (SecondPowerValue != power::kSword) {
      megaPowerNum = power::kSword;
      if (displayIcon) displayIcon->SetIcons();
      equipPower(power::kSword);
    }
  }

  PlayerDirection* pd = playDir.get();
  // Everything below needs the body; the death, press and stamina steps above run without it.
  if (!pd) return;
  // 4. The stamina bar over the head; its fill grows from the left edge.
  hb::SceneObject* bar = StaminaBar.get();
  const hb::SceneObject* head = tete.get();
  if (bar && head) {
    const hb::Vec3 h = head->position();
    bar->setPosition(hb::Vec3{h.x, h.y + kBarHeight, h.z});
  }
  if (hb::SceneObject* fill = StamProgress.get()) {
    fill->setLocalScale({stam, 1, 0});
    // Shifting by stam - 1 makes up for scaling about the centre: at 1 the offset is 0, at 0.25 it
    // is -0.75.
    fill->setLocalPosition({stam - 1, 0, 0});
  }

  // 5. Jump assist from a grounded step.
  if (Control && pd->direction.y > kJumpThreshold && !pd->Combat && pd->stunBras <= 1) {
    if (hb::RigidBody* hip = pd->rb2.get()) {
      const hb::Vec2 v = hip->velocity();
      // The upward speed is set, not added, so holding the joystick up over several grounded steps
      // does not build it up. A push of 0.5 gives 15, and the sideways speed is kept.
      hip->setVelocity({v.x, pd->direction.y * kJumpSpeed});
    }
  }

  // 6.
  Control = pd->control;
}
