#pragma once
// The menu scene's pages: home (title, story and arcade buttons), the story floor chooser by
// sections of ten floors, the arcade panel, the options (sound, music, control layout, privacy,
// exit) and the control-layout editor where the player drags the three buttons and the
// joystick. Its public operations are bound to the menu's buttons. Music and clicks go through
// one audio source, whose priority is the sound-effects switch (128 on, 127 off).
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/records/shared_records.h"
#include "game/world/flow/floors.h"

namespace hb {
class AudioSource;
class CanvasRect;
class SceneObject;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace hb
class GameInstance;

class MenuManager : public hb::Component {
public:
  using ObjectRef = hb::Ref<hb::SceneObject>;

  int Page = 0; // 0: home
  ObjectRef Title, StoryButton, ArcadeButton, LevelPannel, OptionButton, Home;
  std::vector<ObjectRef> Music; // 0: music-on icon, 1: music-off icon
  std::vector<ObjectRef> Son;   // 0: sound-on icon, 1: sound-off icon
  ObjectRef Control, GdprButon, Exit;
  hb::Ref<GameInstance> GI;
  ObjectRef ButtonPannel;
  // Editable controls: 0 main button, 1 slot-1 button, 2 slot-2 button, 3 joystick.
  std::vector<hb::Ref<hb::CanvasRect>> ButtonsPos;
  std::vector<ColorEnv> colorsEnviron;               // entry s - 1: the palette of section s
  std::vector<hb::Ref<hb::ui::Image>> ButtonsLevels; // floor buttons, in floor order
  std::vector<hb::Ref<hb::ui::Text>> LevelsNum;      // their numbers
  hb::Ref<hb::ui::Text> SectionNum;
  int MaxLevel = 0;                     // highest floor index unlocked
  int Maxsection = 1;                   // highest section offered
  int section = 1;                      // section shown
  std::vector<ObjectRef> SectionFleche; // 0: previous-section arrow, 1: next-section arrow
  hb::Vec2 testNum{};                   // drag offset of left-anchored controls (world units)
  ObjectRef NoAds;
  hb::Ref<hb::AudioSource> source;
  std::vector<hb::ClipPtr> Buttons; // 0: strong click, 1: light click
  // The menu tune: put on the source at init, when the music object still holds a floor one.
  hb::ClipPtr menuMusic;
  std::vector<ObjectRef> ArcadeMenu; // the arcade panel's objects

  // Floors per panel and sections offered.
  static constexpr int kFloorsPerSection = floors::kPerSection;
  static constexpr int kSections = floors::kSections;
  // Build indices of the floor scene and of the arcade's.
  static constexpr int kFloorScene = 1;
  static constexpr int kArcadeScene = 2;

  void awake() override;
  void start() override;

  void init();
  void HomeButton();
  void StoryMode();
  void ArcadeModes();
  // The arcade panel's play button: loads the arcade scene (replacing the menu).
  void PlayArcade();
  void ChangeSection(int changeSection);
  void ChoseLevel(int levelChose);
  void Parameter();
  void SoundChange(int Active);
  void MusicChange(int Active);
  void ControlButton();
  void RemoveControlButton();
  // Places a dragged control under the pointer (screen pixels), through the canvas's camera.
  void DragButton(hb::CanvasRect& buttondrag, hb::Vec2 pointerScreen);
  void GetButtonPos();
  void setButtonPos();
  void SaveButtons();
  void Default();
  void GDPR() {}
  void ExitGame();

  // Floor index of floor button `levelChose` (1..10) in the section shown.
  int floorOf(int levelChose) const { return levelChose + kFloorsPerSection * section - 11; }
  // Whether the j-th button (0-based) of the section shown is locked.
  bool locked(int j) const {
    return j + kFloorsPerSection * section - kFloorsPerSection > MaxLevel;
  }

private:
  // Whether a scene of that build index exists (logged when not).
  static bool sceneExists(int buildIndex);
  void strongClick();
  void lightClick();
  void click(int entry, float volume);
  // Colours the floor buttons with the section's sky colour and greys the locked ones.
  void colourPanel(bool withSectionNum);
  void hideOptions();
  hb::Color sectionColour() const;
  static void show(const ObjectRef& o, bool on);
  static void showAll(const std::vector<ObjectRef>& list, bool on);
  static void showEntry(const std::vector<ObjectRef>& list, size_t i, bool on);
};
