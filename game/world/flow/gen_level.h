#pragma once
// The floor bootstrap, on the floor scene: fixes the floor being played (copied into
// GameInstance::levelData for everything the floor builds), places the level root and picks the
// section's music track.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace hb {
class AudioSource;
}
class GameInstance;

class GenLevel : public hb::Component {
public:
  // Level roots by template name; only the first is used.
  std::vector<std::string> levels;
  bool InstantLevel = false;
  int choiceLevel = 0;
  int section = 0;
  // Music tracks 0 to 3.
  std::vector<hb::ClipPtr> Musics;
  hb::Ref<GameInstance> GI;
  hb::Ref<hb::AudioSource> source;

  // Track number of a section 1..8 (-1 outside).
  static int trackOf(int section);

  void awake() override;
  void start() override;
  void init();
  // Sets the track on the shared source and starts it when music is on; a track already set
  // is left alone, so it keeps playing across floors.
  void ChangeMusic(int numMusic);
};
