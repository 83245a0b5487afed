/*
 * Counts consecutive physics steps in which the torso is slow; a faster step sets the count back
 * to zero and switches the body scripts off again. At the limit the body is frozen, the removal is
 * scheduled by name and the component disables itself, which stops the counting.
 */
#include "game/core/life/active_death.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

namespace {
// Compared with a squared speed, so the torso counts as still below a speed of about 0.71.
constexpr float kStillSpeed2 = 0.5f;
constexpr int kStillSteps = 100;
constexpr float kRemoveAfter = 5;
} // namespace

// The name must match the string fixedUpdate() gives to invoke().
void ActiveDeath::awake() { bindMethod("DestroyStickman", &ActiveDeath::DestroyStickman); }

void ActiveDeath::keepLimp() {
  if (!character || !character->playDir) return;
  PlayerDirection& pd = *character->playDir;
  for (hb::Component* c : {static_cast<hb::Component*>(pd.corpsScript1.get()),
                           static_cast<hb::Component*>(pd.corpsScript2.get()),
                           static_cast<hb::Component*>(pd.jambe_1.get()),
                           static_cast<hb::Component*>(pd.jambe_2.get()),
                           static_cast<hb::Component*>(pd.piedScript1.get()),
                           static_cast<hb::Component*>(pd.piedScript2.get())})
    if (c) c->setEnabled(false);
}

void ActiveDeath::fixedUpdate() {
  // Runs before the character check, so the effects come on even with no character set; clearing
  // the flag keeps it to one step.
  if (type) {
    for (auto& e : effect) {
      if (!e) continue;
      hb::log::debug("corpse effect on '", e->object().name(), "'");
      e->setEnabled(true);
    }
    type = false;
  }
  if (!character || !character->centre) return;
  if (character->centre->velocity().sqrMagnitude() < kStillSpeed2) {
    time += 1;
    if (time >= kStillSteps) {
      character->DesRigid();
      invoke("DestroyStickman", kRemoveAfter);
      setEnabled(false);
    }
  } else {
    time = 0;
    keepLimp();
  }
}

void ActiveDeath::DestroyStickman() {
  // Joueur is tested when the delay ends, not when the removal is scheduled.
  if (character && !character->Joueur) engine().destroy(&character->object());
}
