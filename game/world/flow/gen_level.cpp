/*
 * Fixes the floor number, places the level root, then starts the music shortly afterwards from a
 * timer. Without a GameInstance it plays the floor last left in levelData.
 */
#include "game/world/flow/gen_level.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/world/flow/game_instance.h"

namespace {
// Indexed by section minus one: floor index 63 is in section 7, which gives track 0.
constexpr int kTracks[8] = {1, 2, 3, 1, 2, 3, 0, 1};
}

int GenLevel::trackOf(int s) { return s >= 1 && s <= 8 ? kTracks[s - 1] : -1; }

void GenLevel::awake() { bindMethod("init", &GenLevel::init); }

void GenLevel::start() {
  GameInstance* gi = GameInstance::get();
  if (!gi) gi = engine().findFirst<GameInstance>(true);
  if (gi) {
    choiceLevel = gi->Level;
  } else {
    hb::log::warn("GenLevel: no GameInstance; playing floor ", GameInstance::levelData);
    choiceLevel = GameInstance::levelData;
  }
  // Must be set before the level root is placed, because the floor's components read their floor
  // from it.
  GameInstance::levelData = choiceLevel;
  section = GameInstance::sectionOf(GameInstance::levelData);
  if (InstantLevel) {
    if (levels.empty())
      hb::log::error("GenLevel: no level root to place");
    else
      engine().instantiate(levels.front(), {0, 0});
  }
  invoke("init", 0.03f);
}

void GenLevel::init() {
  GI = GameInstance::get();
  if (!GI) GI = engine().findFirst<GameInstance>(true);
  source = engine().findFirst<hb::AudioSource>();
  const int track = trackOf(section);
  if (track < 0) return;
  ChangeMusic(track);
}

void GenLevel::ChangeMusic(int numMusic) {
  if (!source) return;
  if (numMusic < 0 || size_t(numMusic) >= Musics.size() || !Musics[size_t(numMusic)]) {
    hb::log::warnOnce({"GenLevel:track", numMusic}, "GenLevel: no music track ", numMusic);
    return;
  }
  const hb::ClipPtr& track = Musics[size_t(numMusic)];
  // Sections 1 and 4 share track 1, for example; assigning the same clip again would restart it.
  if (source->clip == track) return;
  source->clip = track;
  if (GI && GI->Music == 1) source->play();
}
