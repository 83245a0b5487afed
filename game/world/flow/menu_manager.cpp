/*
 * Runs the menu scene by switching groups of objects on and off. start() finds the shared audio
 * source and schedules init(), which reads the unlocked progress and derives the sections on
 * offer; the floor panel then works from section, Maxsection and MaxLevel. A chosen floor travels
 * to the next scene in GameInstance, written just before the load, while the sound and music
 * switches are also written to the platform store. Without a GameInstance the menu still opens,
 * but no story floor can be entered.
 */
#include "game/world/flow/menu_manager.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/widgets.h"
#include "game/core/attack/sound_levels.h"
#include "game/world/flow/game_instance.h"
#include "game/world/flow/stored_values.h"
#include "game/world/services/in_game_sound_manag.h"

namespace K = StoredKey;

namespace {
// click() plays only while the source's priority equals exactly this value, so changing that
// priority for mixing would also silence the menu's clicks.
constexpr int kEffectsOn = 128;
constexpr int kEffectsOff = 127;
const hb::Color kLockedColour{0.4f, 0.4f, 0.4f, 0.4f};
} // namespace

void MenuManager::awake() { bindMethod("init", &MenuManager::init); }

void MenuManager::start() {
  Page = 0;
  // The shared source lives on the persistent music object; a copy placed by a reloaded menu
  // is gone by now, so take the live one.
  if (!source) {
    if (InGameSoundManag* m = InGameSoundManag::instanceMusic.get())
      source = m->getComponent<hb::AudioSource>();
    if (!source) source = engine().findFirst<hb::AudioSource>();
  }
  invoke("init", 0.1f);
}

void MenuManager::init() {
  GI = GameInstance::get();
  if (GI)
    MaxLevel = GI->storedMaxLevel();
  else {
    hb::log::warn("menu: no GameInstance; the switches and the layout are not kept");
    MaxLevel = readStored(engine().service<hb::Platform>().prefs(), K::maxLevelSetting);
  }
  hb::log::info("menu: highest floor unlocked ", MaxLevel);
  // Integer division turns the floor index into a section counted from 1: with a bossModulo of 10,
  // a MaxLevel of 23 gives 2 + 1 = 3. The clamp holds progress past the last section at kSections.
  Maxsection = std::clamp(MaxLevel / GameInstance::bossModulo + 1, 1, kSections);
  section = Maxsection;
  if (hb::AudioSource* s = source.get()) {
    // The clip is set before play(), or the source would start the tune it still held.
    if (menuMusic) s->clip = menuMusic;
    s->play();
    if (!GI || GI->Music != 1) s->stop();
    if (GI && GI->SoundEffect == 0) s->priority = kEffectsOff;
  }
}

// Sounds -------------------------------------------------------------------------------------

void MenuManager::click(int entry, float volume) {
  hb::AudioSource* s = source.get();
  if (!s || s->priority != kEffectsOn) return;
  if (entry < int(Buttons.size()) && Buttons[size_t(entry)])
    s->playOnce(Buttons[size_t(entry)], volume);
}
void MenuManager::strongClick() { click(0, sound::ui::kStrongClick); }
void MenuManager::lightClick() { click(1, sound::ui::kLightClick); }

// Showing and hiding -------------------------------------------------------------------------

void MenuManager::show(const ObjectRef& o, bool on) {
  if (hb::SceneObject* obj = o.get()) obj->setActive(on);
}
void MenuManager::showAll(const std::vector<ObjectRef>& list, bool on) {
  for (const auto& o : list) show(o, on);
}
void MenuManager::showEntry(const std::vector<ObjectRef>& list, size_t i, bool on) {
  if (i < list.size()) show(list[i], on);
}

// Leaves NoAds alone, so callers returning to a page show it themselves afterwards. Parameter()
// reads Exit to tell whether the options are open, so hiding Exit here also marks them closed.
void MenuManager::hideOptions() {
  showAll(Son, false);
  showAll(Music, false);
  show(Control, false);
  show(GdprButon, false);
  show(Exit, false);
}

// Floor panel --------------------------------------------------------------------------------

hb::Color MenuManager::sectionColour() const {
  // Sections count from 1 and palettes from 0: section 3 reads entry 2.
  const int i = section - 1;
  if (i < 0 || i >= int(colorsEnviron.size())) {
    hb::log::warnOnce("menu-palette", "menu: no palette for section ", section, " (",
                      colorsEnviron.size(), " authored); the floor buttons stay white");
    return hb::Color::white();
  }
  return colorsEnviron[size_t(i)].at(1);
}

// Every button first gets the section's colour, then the locked ones are painted over; in the
// other order the grey would be lost. In section 2 with MaxLevel 13, j = 3 is floor 3 + 20 - 10 =
// 13 and open, while j = 4 is floor 14 and greyed.
void MenuManager::colourPanel(bool withSectionNum) {
  const hb::Color c = sectionColour();
  for (const auto& b : ButtonsLevels)
    if (b) b->color = c;
  for (const auto& t : LevelsNum)
    if (t) t->color = c;
  if (withSectionNum && SectionNum) SectionNum->color = c;
  for (size_t j = 0; j < ButtonsLevels.size(); ++j) {
    if (!locked(int(j))) continue;
    hb::log::debug("menu: floor ", int(j) + kFloorsPerSection * section - kFloorsPerSection,
                   " locked");
    if (ButtonsLevels[j]) ButtonsLevels[j]->color = kLockedColour;
    if (j < LevelsNum.size() && LevelsNum[j]) LevelsNum[j]->color = kLockedColour;
  }
}

void MenuManager::StoryMode() {
  strongClick();
  show(Title, false);
  show(StoryButton, false);
  show(ArcadeButton, false);
  show(LevelPannel, true);
  show(Home, true);
  colourPanel(false);
  // A step of 0 keeps the section but refreshes the arrows, the number and the colours, including
  // the section number's colour skipped just above.
  ChangeSection(0);
  hideOptions();
  show(NoAds, true);
}

// Moves by a signed number of sections and redraws the panel. The inner max keeps the upper end
// from falling below 1, since std::clamp does not allow reversed bounds.
void MenuManager::ChangeSection(int changeSection) {
  lightClick();
  // The arrows only offer sections 1..Maxsection; a call past either end stops there.
  section = std::clamp(section + changeSection, 1, std::max(1, Maxsection));
  showEntry(SectionFleche, 0, section > 1);
  showEntry(SectionFleche, 1, section < Maxsection);
  if (SectionNum) SectionNum->text = std::to_string(section);
  colourPanel(true);
}

void MenuManager::ChoseLevel(int levelChose) {
  if (levelChose < 1 || levelChose > kFloorsPerSection) {
    hb::log::warn("menu: no floor button ", levelChose, " (buttons are 1 to ", kFloorsPerSection,
                  ")");
    return;
  }
  // Button 4 of section 2 is 4 + 20 - 11 = floor 13, the same index locked() gets for its 0-based
  // j = 3, so greyed buttons and refused floors agree.
  const int floor = floorOf(levelChose);
  if (floor > MaxLevel) {
    hb::log::info("menu: floor ", floor, " is locked (highest unlocked ", MaxLevel, ")");
    return;
  }
  if (!GI) {
    hb::log::error("menu: no GameInstance to carry the floor; staying in the menu");
    return;
  }
  // The refusals all come before Level is written, so a press that stays in the menu leaves GI as
  // it was.
  if (!sceneExists(kFloorScene)) return;
  GI->Level = floor;
  engine().loadScene(kFloorScene);
}

bool MenuManager::sceneExists(int buildIndex) {
  if (!hb::Registry::get().sceneName(buildIndex).empty()) return true;
  hb::log::error("menu: no scene of build index ", buildIndex, " to load; staying in the menu");
  return false;
}

void MenuManager::PlayArcade() {
  strongClick();
  if (sceneExists(kArcadeScene)) engine().loadScene(kArcadeScene);
}

// Pages --------------------------------------------------------------------------------------

void MenuManager::ArcadeModes() {
  strongClick();
  show(Title, false);
  show(StoryButton, false);
  show(ArcadeButton, false);
  showAll(ArcadeMenu, true);
  show(Home, true);
  ChangeSection(0);
  hideOptions();
  show(NoAds, true);
}

void MenuManager::HomeButton() {
  lightClick();
  show(Title, true);
  show(StoryButton, true);
  // Back home the arcade entry is offered again, as on the first visit.
  show(ArcadeButton, true);
  show(LevelPannel, false);
  show(Home, false);
  showAll(ArcadeMenu, false);
  Page = 0;
}

void MenuManager::Parameter() {
  lightClick();
  hb::log::debug("menu: options");
  // Exit doubles as the open flag: the same button closes the options while Exit is showing and
  // opens them otherwise.
  if (Exit && Exit->activeSelf()) {
    hideOptions();
    show(NoAds, true);
    return;
  }
  const bool soundOn = GI ? GI->SoundEffect == 1 : true;
  const bool musicOn = GI ? GI->Music == 1 : true;
  showEntry(Son, 0, soundOn);
  showEntry(Son, 1, !soundOn);
  showEntry(Music, 0, musicOn);
  showEntry(Music, 1, !musicOn);
  show(Control, true);
  show(GdprButon, true);
  show(Exit, true);
  show(NoAds, false);
}

void MenuManager::SoundChange(int Active) {
  lightClick(); // judged by the switch as it was
  if (GI) GI->SoundEffect = Active;
  const bool on = Active == 1;
  showEntry(Son, 0, on);
  showEntry(Son, 1, !on);
  if (source) source->priority = on ? kEffectsOn : kEffectsOff;
  writeStored(engine().service<hb::Platform>().prefs(), K::soundEffectSetting, Active);
}

void MenuManager::MusicChange(int Active) {
  lightClick();
  if (GI) GI->Music = Active;
  const bool on = Active == 1;
  showEntry(Music, 0, on);
  showEntry(Music, 1, !on);
  if (hb::AudioSource* s = source.get()) {
    if (on)
      s->play();
    else
      s->stop();
  }
  writeStored(engine().service<hb::Platform>().prefs(), K::musicSetting, Active);
}

// Control-layout editor ----------------------------------------------------------------------

void MenuManager::ControlButton() {
  lightClick();
  show(ButtonPannel, true);
  hideOptions();
  for (const ObjectRef* o :
       {&StoryButton, &Title, &LevelPannel, &Home, &OptionButton, &ArcadeButton})
    show(*o, false);
  showAll(ArcadeMenu, false);
  // Puts back the layout held in GI, so drags left unsaved last time do not show up again.
  setButtonPos();
}

void MenuManager::RemoveControlButton() {
  strongClick();
  show(OptionButton, true);
  show(ButtonPannel, false);
  if (Page == 0) {
    show(Title, true);
    show(StoryButton, true);
    show(ArcadeButton, true);
  }
  hideOptions();
  show(NoAds, true);
  showAll(ArcadeMenu, false);
}

void MenuManager::DragButton(hb::CanvasRect& buttondrag, hb::Vec2 pointerScreen) {
  const hb::Canvas* canvas = buttondrag.canvas();
  hb::Vec2 world = canvas ? canvas->screenToWorld().apply(pointerScreen) : pointerScreen;
  // The anchor decides the offset: a control anchored at x = 0 is shifted by testNum, one anchored
  // at 1 is not.
  if (buttondrag.anchorMin().x <= 0.4f) world += testNum;
  buttondrag.setPosition(world);
}

// Copies from the screen into GI, the reverse of setButtonPos(). Both arrays must keep the order
// of ButtonsPos, as must UIButtonsDes, or controls would swap places; an empty or absent entry
// leaves its GI value untouched.
void MenuManager::GetButtonPos() {
  if (!GI) return;
  hb::Vec2* to[] = {&GI->ButtonMain, &GI->Button1, &GI->Button2, &GI->JoystickPos};
  for (size_t i = 0; i < 4 && i < ButtonsPos.size(); ++i)
    if (ButtonsPos[i]) *to[i] = ButtonsPos[i]->anchoredPosition();
}

void MenuManager::setButtonPos() {
  if (!GI) return;
  const hb::Vec2 from[] = {GI->ButtonMain, GI->Button1, GI->Button2, GI->JoystickPos};
  for (size_t i = 0; i < 4 && i < ButtonsPos.size(); ++i)
    if (ButtonsPos[i]) ButtonsPos[i]->setAnchoredPosition(from[i]);
}

void MenuManager::SaveButtons() {
  strongClick();
  // SaveControl() is given no positions, so GI has to hold the dragged ones before it runs.
  GetButtonPos();
  if (GI) GI->SaveControl();
}

void MenuManager::Default() {
  strongClick();
  if (!GI) return;
  // GI is reset first because setButtonPos() reads the positions from it.
  GI->DefaultControl();
  setButtonPos();
  GI->SaveControl();
}

void MenuManager::ExitGame() {
  hb::log::info("menu: quit");
  engine().service<hb::Platform>().quit();
}
