#pragma once
// The side of a player power that combatControl talks to when it equips and unequips it. A
// power's ability derives from ATTACK_CLASS (usually AbilityBase) and from PlayerPower:
//
//   class slicePl : public AbilityBase, public PlayerPower { ... };
//
// combatControl instantiates the power's template, takes the first ATTACK_CLASS of the new
// object, sets its playMove and DataPunch (when it is an AbilityBase), sets `cc` for the powers
// that keep a link to the controller (1, 2 and 6), wires the weapon, and calls weaponInit. On
// a change of power it calls weaponRemove, then, when the power was idle, keeps the object
// (weaponStow, then switched off at the frame's end; brought back made new, at the hand, when
// the power is equipped again, and weaponInit runs again) and destroys it otherwise.
#include <span>

#include "engine/core/ref.h"

namespace hb {
class RigidBody;
}
class combatControl;

class PlayerPower {
public:
  virtual ~PlayerPower() = default;

  // The player's ability controller (set by combatControl for powers 1, 2 and 6 only).
  hb::Ref<combatControl> cc;

  // Right after each equip: the component is disabled, playMove, DataPunch and cc are set.
  virtual void weaponInit() {}
  // When the power is unequipped: give the body back.
  virtual void weaponRemove() {}
  // The power is kept: at the frame's end (where a destroyed one would go), bring home under the
  // power's object, or switch off, what weaponInit placed elsewhere. A destroyed power takes
  // those with it in its onDestroy.
  virtual void weaponStow() {}
  // The bodies the power keeps outside its own object (a shot pool at the scene root): they are
  // kept and made new with it.
  virtual std::span<const hb::Ref<hb::RigidBody>> keptOutside() const { return {}; }
};

// Power numbers of the player: 1 flying kick, 2 sword, 3 claw, 4 gauntlet, 5 to 7 guns,
// 8 energy blast, 9 whip; 0 an empty slot. Anything outside 1 to 9 fires the base punch.
namespace power {

inline constexpr int kFlyingKick = 1;
inline constexpr int kSword = 2;
inline constexpr int kCount = 9;

constexpr bool valid(int p) { return p >= 1 && p <= kCount; }
// Index of a power's template in weaponTypeAbility: 1 -> 8, 2..9 -> p - 2; -1 for none.
constexpr int templateIndex(int p) { return p == 1 ? 8 : (valid(p) ? p - 2 : -1); }
// Index of a power's record in AbilityList: 1 -> 9, 2..9 -> p - 1; -1 for none.
constexpr int recordIndex(int p) { return p == 1 ? 9 : (valid(p) ? p - 1 : -1); }

// Where the power's object is placed.
enum class Mount {
  Head,       // under the head (the flying kick)
  Controller, // under the controller's own object, hinged to the right hand (sword, claw,
              // gauntlet)
  Hand,       // under the right hand (guns, energy blast)
  HandWhip,   // under the right hand at local (0, 1.5, 0) (the whip)
};
constexpr Mount mount(int p) {
  return p == 1             ? Mount::Head
         : p >= 2 && p <= 4 ? Mount::Controller
         : p == 9           ? Mount::HandWhip
                            : Mount::Hand;
}
// The powers whose ability keeps `cc`.
constexpr bool linksController(int p) { return p == 1 || p == 2 || p == 6; }

} // namespace power
