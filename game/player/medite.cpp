#include "game/player/medite.h"

#include "engine/core/log.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"

void Medite::fixedUpdate() {
  if (time == 0) {
    meditate = true;
    hb::log::warnOnce("Medite:pose", "Medite: the meditation pose is not built yet; holding only");
  }
  ++time;
  if (playMove && playMove->Char && playMove->Char->stun) {
    StunInCombat();
    return;
  }
  if (meditate) return;
  if (numTime > 0) {
    --numTime;
    time = 1;
    return;
  }
  end();
}

void Medite::end() {
  setEnabled(false);
  time = 0;
  numTime = 2;
}

void Medite::StunInCombat() { end(); }
