#include "game/player/time_manip.h"

#include "engine/core/engine.h"

void TimeManip::fixedUpdate() {
  hb::Time& t = engine().time();
  if (t.timeScale < 1)
    engine().setTimeScale(t.timeScale * 1.07f);
  else
    engine().setTimeScale(1);
  // A scale of 0 set during this step must not make the step length 0: no step would ever run
  // again once the game resumes.
  if (t.timeScale > 0) t.fixedDeltaTime = t.timeScale / 50;
}
