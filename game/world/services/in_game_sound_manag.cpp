/*
 * Keeps one music object and moves it to the camera each physics step while FollowCam is set.
 */
#include "game/world/services/in_game_sound_manag.h"

#include "game/world/flow/persistent.h"

void InGameSoundManag::awake() { keepOne(*this, instanceMusic); }

void InGameSoundManag::fixedUpdate() {
  if (!FollowCam) return;
  if (hb::SceneObject* cam = camera.get()) object().setPosition(cam->position());
}
