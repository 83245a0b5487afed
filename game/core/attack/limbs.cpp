/*
 * Switches a body's scripts in pairs, stands a lying body up and plays random clips for abilities.
 * The pair setters all end in enable, whose null check lets a body lack a script.
 */
#include "game/core/attack/limbs.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "game/core/body/equilibre.h"
#include "game/core/body/jambe.h"
#include "game/core/body/pied.h"
#include "game/core/body/player_direction.h"

namespace limb {

void enable(hb::Component* c, bool on) {
  if (c) c->setEnabled(on);
}

void setLegs(PlayerDirection& pd, bool on) {
  enable(pd.jambe_1.get(), on);
  enable(pd.jambe_2.get(), on);
}

void setBalances(PlayerDirection& pd, bool on) {
  enable(pd.corpsScript1.get(), on);
  enable(pd.corpsScript2.get(), on);
}

void setFeet(PlayerDirection& pd, bool on) {
  enable(pd.piedScript1.get(), on);
  enable(pd.piedScript2.get(), on);
}

void setScripts(PlayerDirection& pd, bool balances, bool legs, bool feet) {
  setBalances(pd, balances);
  setLegs(pd, legs);
  setFeet(pd, feet);
}

void standUp(PlayerDirection& pd) {
  if (pd.state != 1) return;
  // The flag and the new state are written before debout() runs, so it works on a body already
  // marked as standing.
  pd.ChangeState = true;
  pd.state = 0;
  pd.debout();
}

void playOneOf(hb::AudioSource* source, std::span<const hb::ClipPtr> clips, hb::Random& random,
               float volume) {
  // An empty list must leave here: its last index below would be -1.
  if (clips.empty() || !source) return;
  const hb::ClipPtr& c = clips[size_t(random.range(0, int(clips.size()) - 1))];
  // A null entry that is drawn means silence, not a second draw.
  if (c) source->playOnce(c, volume);
}

} // namespace limb
