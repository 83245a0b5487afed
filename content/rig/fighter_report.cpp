// The player's body in the executable's --report line: where its head, torso, hip and feet
// are, and whether it stands (head above hip above feet, torso within 25 degrees of upright).
#include <algorithm>
#include <cmath>

#include "content/report.h"
#include "content/rig/fighter_rig.h"
#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/player_direction.h"

namespace content {
namespace {

nlohmann::json point(const hb::RigidBody* b) {
  if (!b) return nullptr;
  const hb::Vec2 p = b->position();
  return {p.x, p.y};
}

void fillPlayer(hb::Engine& engine, nlohmann::json& j) {
  PlayerDirection* body = nullptr;
  for (PlayerDirection* b : engine.findAll<PlayerDirection>())
    if (b->joueur) {
      body = b;
      break;
    }
  if (!body || !body->rigComplete()) return;
  const float head = body->tete->position().y, hip = body->rb2->position().y;
  const float feet = std::max(body->Pied1->position().y, body->Pied2->position().y);
  const float tilt = hb::wrapAngle(body->rb->rotation());
  nlohmann::json& p = j["player"];
  p["head"] = point(body->tete.get());
  p["torso"] = point(body->rb.get());
  p["torsoTilt"] = tilt;
  p["hip"] = point(body->rb2.get());
  p["feet"] = {point(body->Pied1.get()), point(body->Pied2.get())};
  p["standing"] = head > hip && hip > feet && std::fabs(tilt) <= 25;
  p["state"] = body->state;
  p["control"] = body->control;
}

} // namespace

void registerFighterReport() { addReportFiller(fillPlayer); }

} // namespace content
