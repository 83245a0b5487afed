#pragma once
// The controller of every character the player does not steer (enemies, bosses, allies). It is
// the only writer of the character's input `direction` and the only starter of its abilities.
// It does not think every step: a repeating delayed call, "Analyse", runs every 0.5 to 1 s,
// picks the nearest character of the opposite side as the target, moves between idle, attack
// and search with a line-of-sight test on the sight layer, then applies the state once.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {
class LineStrip;
class SceneObject;
} // namespace hb
class GameManage;
class PlayerDirection;
class UnitLife;
class weaponList;

// Name of the physics layer whose colliders block the controllers' line of sight.
inline constexpr std::string_view SightLayerName = "Sight";

class ennemyManag : public hb::Component {
public:
  enum State : int { Idle = 0, Attack = 1, Search = 2 };

  // Idle to attack below this squared distance to a visible target.
  static constexpr float kNoticeDistance2 = 3000;
  // Search ends on arriving within this squared distance of the target's last seen position.
  static constexpr float kArrivedDistance2 = 10;
  // After this many failed searches the character walks back to where it last saw the target.
  static constexpr int kSearchesBeforeReturn = 7;
  static constexpr float kReturnDistance2 = 30;

  hb::Ref<weaponList> weapList;    // carried for templates; nothing reads it
  hb::Ref<hb::SceneObject> player; // the current target; equals `ennemy` with no opponent
  hb::Ref<hb::SceneObject> weapon; // carried for templates; nothing reads it
  hb::Ref<hb::SceneObject> ennemy; // this character's own torso: origin of every aim
  hb::Ref<hb::LineStrip> sight;    // carried for templates; nothing reads it
  hb::Ref<PlayerDirection> playDir;
  // Abilities in priority order (disabled while idle), each with the largest squared distance
  // at which it may start and its chance in percent (an integer draw 0..100 at most this).
  std::vector<hb::Ref<hb::Component>> abilities;
  std::vector<int> rangeAbilities;
  std::vector<int> chanceAbilities;
  int numChange = 0;
  bool PlayerDetected = false;
  int Power = 0;
  int AI_STATE = Idle;
  hb::Vec2 posEnnemy{};    // own position when the target was last seen
  hb::Vec2 posJoueurOld{}; // the target's position when it was last seen
  int numCantSee = 0;
  int AbilityJump = -1;     // index of the jump ability (searching only); negative: none
  int groundedAbility = -1; // index of the ability needing ground control; negative: none
  bool seen = false;
  hb::Ref<GameManage> gm;

  // The periodic analysis: target, state change, then actionState().
  void Analyse();
  // Applies the current state: a new input vector and at most one newly enabled ability.
  void actionState();
  // Line of sight from source to end against the sight layer; records the positions when clear.
  bool traceRay(const hb::SceneObject* source, const hb::SceneObject* end);

  // The character has an opponent to face (a target other than itself).
  bool hasOpponent() const;
  // The life component of this character (on the same object, else the body controller's).
  UnitLife* life() const;
  // The period of the analysis drawn at creation.
  float analysisPeriod() const { return period_; }

  void awake() override;

private:
  void chooseTarget();
  void attackStep(hb::Vec2 P, hb::Vec2 E);
  void searchStep(hb::Vec2 E);
  // Enables ability i when it is listed, present and idle. True when it started.
  bool startAbility(int i);
  bool listed(int i) const;
  float health() const;
  bool stunned() const;
  int sightMask();

  float period_ = 0.5f;
};
