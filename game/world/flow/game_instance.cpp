/*
 * Holds the run's state in memory and moves it to and from the platform's key-value store. The
 * first instance to wake loads everything; after that the fields are the working copy, changed
 * directly by other components such as the exit door. Writing a value and saving the store are
 * separate steps: saveJeux does both, while the layout methods only write and leave the saving to
 * a later saveJeux or flushStore.
 */
#include "game/world/flow/game_instance.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "game/world/flow/persistent.h"
#include "game/world/flow/stored_values.h"
#include "game/world/services/ad_manager.h"

namespace K = StoredKey;

void GameInstance::awake() {
  bossModulo = 10;
  // A duplicate stops here, so returning to the menu scene neither starts the adverts again nor
  // reloads stored values over the live ones.
  if (!keepOne(*this, instance)) return;
  AdManager* ads =
      AdManager::Instance ? AdManager::Instance.get() : engine().findFirst<AdManager>(true);
  if (ads)
    ads->InitAd();
  else
    hb::log::warn("GameInstance: no AdManager in the scene; adverts stay off");
  initJeux();
}

void GameInstance::update() {
  if (!flushedOnQuit_ && engine().quitRequested()) {
    // Set before flushing, so a quit request that lasts several frames causes one flush from here.
    flushedOnQuit_ = true;
    flushStore(engine());
  }
}

void GameInstance::onDestroy() {
  // The live instance goes with the engine at teardown: keep what is not saved yet.
  if (instance.get() == this) flushStore(engine());
}

void GameInstance::onApplicationPause(bool paused) {
  if (paused && instance.get() == this) flushStore(engine());
}

hb::KeyValueStore& GameInstance::store() const { return engine().service<hb::Platform>().prefs(); }

int GameInstance::storedMaxLevel() const { return readStored(store(), K::maxLevelSetting); }

void GameInstance::initJeux() {
  const hb::KeyValueStore& s = store();
  // The floor is not restored: it starts at index 1, just past the tutorial, and the unlocked
  // maximum is read separately through storedMaxLevel.
  Level = 1;
  arme1 = readStored(s, K::abilitySlot1Setting);
  arme2 = readStored(s, K::abilitySlot2Setting);
  energy = readStored(s, K::energySetting);
  vie = readStored(s, K::lifeSetting);
  selectWeapon = readStored(s, K::selectedSlotSetting);
  SoundEffect = readStored(s, K::soundEffectSetting);
  Music = readStored(s, K::musicSetting);
  GetControl();
}

void GameInstance::GetControl() {
  const hb::KeyValueStore& s = store();
  JoystickPos = {readStored(s, K::joystickPosXSetting), readStored(s, K::joystickPosYSetting)};
  ButtonMain = {readStored(s, K::buttonMainXSetting), readStored(s, K::buttonMainYSetting)};
  Button1 = {readStored(s, K::button1XSetting), readStored(s, K::button1YSetting)};
  Button2 = {readStored(s, K::button2XSetting), readStored(s, K::button2YSetting)};
}

void GameInstance::SaveControl() {
  hb::KeyValueStore& s = store();
  writeStored(s, K::joystickPosXSetting, JoystickPos.x);
  writeStored(s, K::joystickPosYSetting, JoystickPos.y);
  writeStored(s, K::buttonMainXSetting, ButtonMain.x);
  writeStored(s, K::buttonMainYSetting, ButtonMain.y);
  writeStored(s, K::button1XSetting, Button1.x);
  writeStored(s, K::button1YSetting, Button1.y);
  writeStored(s, K::button2XSetting, Button2.x);
  writeStored(s, K::button2YSetting, Button2.y);
}

void GameInstance::DefaultControl() {
  JoystickPos = {K::joystickPosXSetting.defaultValue, K::joystickPosYSetting.defaultValue};
  ButtonMain = {K::buttonMainXSetting.defaultValue, K::buttonMainYSetting.defaultValue};
  Button1 = {K::button1XSetting.defaultValue, K::button1YSetting.defaultValue};
  Button2 = {K::button2XSetting.defaultValue, K::button2YSetting.defaultValue};
  // Stored at once, so a later GetControl returns the defaults and not the old layout.
  SaveControl();
}

void GameInstance::saveJeux() {
  hb::KeyValueStore& s = store();
  // The maximum only rises: with 12 stored, saving on floor 5 leaves it at 12.
  if (storedMaxLevel() < Level) writeStored(s, K::maxLevelSetting, Level);
  writeStored(s, K::abilitySlot1Setting, arme1);
  writeStored(s, K::abilitySlot2Setting, arme2);
  writeStored(s, K::energySetting, energy);
  writeStored(s, K::lifeSetting, vie);
  writeStored(s, K::selectedSlotSetting, selectWeapon);
  writeStored(s, K::soundEffectSetting, SoundEffect);
  writeStored(s, K::musicSetting, Music);
  s.save();
}

bool GameInstance::flushStore(hb::Engine& engine) {
  hb::KeyValueStore& s = engine.service<hb::Platform>().prefs();
  // Nothing to write counts as success; otherwise the result is that of the save itself.
  if (!s.dirty()) return true;
  return s.save();
}
