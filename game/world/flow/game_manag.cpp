/*
 * Keeps a single instance through keepOne and reads its floor number from the store when it
 * starts.
 */
#include "game/world/flow/game_manag.h"

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "game/world/flow/persistent.h"
#include "game/world/flow/stored_values.h"

void GameManag::awake() { keepOne(*this, instance); }

void GameManag::start() {
  LevelMax = readStored(engine().service<hb::Platform>().prefs(), StoredKey::levelMaxSetting);
}
