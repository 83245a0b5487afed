#pragma once
// The game state of the running app: the floor, the player's carried slots, stamina and life,
// the sound switches, the control layout and the advert counter. One instance lives for the
// whole run (placed in the menu scene, kept across scene loads); the stored values are loaded
// once, when the first instance wakes.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace hb {
class Engine;
class KeyValueStore;
} // namespace hb

class GameInstance : public hb::Component {
public:
  int Level = 0;    // current floor index, 0-based
  int arme1 = 0;    // power number in ability slot 1
  int arme2 = 0;    // power number in ability slot 2
  float energy = 0; // stamina carried to the next floor
  float vie = 0;    // player life carried to the next floor (stored, applied to no one)
  int selectWeapon = 0;
  int SoundEffect = 0; // 1 = effects on
  int Music = 0;       // 1 = music on
  int numAd = 0;       // advert counter, memory only
  hb::Vec2 JoystickPos;
  hb::Vec2 ButtonMain;
  hb::Vec2 Button1;
  hb::Vec2 Button2;

  // Copy of Level taken when a floor scene boots; the floor's components read the floor here.
  static inline int levelData = 0;
  // Floors per section.
  static inline int bossModulo = 10;
  // The live instance (null when there is none).
  static GameInstance* get() { return instance.get(); }
  static inline hb::Ref<GameInstance> instance;

  void awake() override;
  void update() override;
  void onDestroy() override;
  // Going to the background flushes the store: a phone may kill a backgrounded app unasked.
  void onApplicationPause(bool paused) override;

  void initJeux();
  void GetControl();
  void SaveControl();
  void DefaultControl();
  void saveJeux();

  // The store these values live in (the platform's stored values).
  hb::KeyValueStore& store() const;
  // Highest floor index unlocked, checked (0 when absent or damaged).
  int storedMaxLevel() const;
  // Section (1-based) and floor within the section (1-based) of a floor index.
  static int sectionOf(int floor) { return floor / bossModulo + 1; }
  static int floorInSection(int floor) { return floor % bossModulo + 1; }

  // Writes unsaved values to disk. The game flushes explicitly only when saving progress; this
  // also runs when the app quits (quit request or engine teardown) and when it goes to the
  // background (focus lost on the desktop), so switches and layout changes are never lost.
  // True if nothing was left unsaved.
  static bool flushStore(hb::Engine& engine);

private:
  bool flushedOnQuit_ = false;
};
