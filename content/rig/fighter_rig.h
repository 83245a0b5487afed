#pragma once
// The fighter rig: one builder for every character kind, with its parameters. A rig is a root
// holding the body controller and eleven flat sibling limbs (each its own body), hinged
// together, standing with its ankles at the root's position.
#include <string>

#include "engine/core/math.h"

namespace hb {
class Engine;
class SceneObject;
} // namespace hb
class PlayerDirection;

namespace content {

// Every fighter's body is the sheet rig (about 2.1 units tall) grown by this factor, so that a
// plain fighter standing idle is at least 2.6 units tall: a tenth of the default view's 26. The
// limbs keep the sheet's masses, so the strikes' absolute forces push a body as before; the
// joints' holding torques and the lengths tied to the body (hit boxes, the whip's hand end, the
// spawn head room, the bars over the head) grow with it.
inline constexpr float kBodySize = 1.28f;

struct FighterParams {
  std::string kind = "enemy";
  bool player = false; // the player's fighter (joueur, footsteps, its own dust)
  int layer = 10;      // body layer of every limb: 9 player side, 10 enemy side
  float scale = 1;     // size against a plain fighter (bosses, big kinds); masses follow its square
  hb::Color skin{0.93f, 0.93f, 0.93f, 1};
  hb::Color head{0.93f, 0.93f, 0.93f, 1};
  hb::Color outline{0.08f, 0.08f, 0.1f, 1};

  // Authored values of the body, legs, feet and balances.
  float maxSpeed = 4;
  float speed = 2;
  float LimitFixedAngle = 100;
  float minFixedAngle = 20;
  float Courbe = 1;
  int BrasType = 0;
  float ecartJambeStop = 15;
  float speedJambe = 0.3f;
  float revSpeedRatio = 6000;
  float jumpX = 0; // Pied jump.x; anything else drifts the body (it has no facing sign)

  // Lengths of this body against the sheet rig's.
  float size() const { return kBodySize * scale; }
};

// Parameters of the registered kinds ("player", "enemy", "ally").
FighterParams fighterKind(const std::string& kind);

// Builds the rig under root (already placed at the ankle point). Returns the body controller.
PlayerDirection& buildFighter(hb::SceneObject& root, hb::Engine& engine, const FighterParams& p);

// A dust puff object (particles and a DestroyInTime), inactive, named name.
hb::SceneObject& buildDust(hb::Engine& engine, const std::string& name, hb::SceneObject* parent,
                           bool forPlayer);

// Templates "fighter_player", "fighter_enemy" and "fighter_ally".
void registerFighterTemplates();
// The player's body in the --report line.
void registerFighterReport();
// The fighter templates, the player's report and the sandbox scene.
void registerBodyContent();

} // namespace content
