#pragma once
// The persistent music object: it carries the shared audio source and, while a floor runs,
// follows the camera so distance-scaled sounds are heard from the view.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class InGameSoundManag : public hb::Component {
public:
  bool FollowCam = false;
  hb::Ref<hb::SceneObject> camera;

  static inline hb::Ref<InGameSoundManag> instanceMusic;

  void awake() override;
  void fixedUpdate() override;

  void CamFollow() { FollowCam = true; }
};
