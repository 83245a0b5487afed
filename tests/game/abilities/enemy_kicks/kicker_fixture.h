#pragma once
// A kicker (the enemy kind carrying the leg strikes and the pose) and an ally victim on the
// shared attack floor, both with their controllers stopped, and a probe that runs after them in
// every step and counts the steps of the use under test from 1 (its set-up step).
#include <functional>

#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "game/abilities/enemy/kick_geant.h"
#include "game/abilities/enemy/kick_pose.h"
#include "game/abilities/enemy/multiple_kick.h"
#include "game/abilities/enemy/multiple_pied.h"
#include "game/core/body/jambe.h"
#include "tests/game/core/attack/attack_fixture.h"

namespace kickertest {

class KickerWorld : public attacktest::AttackWorld {
protected:
  KickerWorld() {
    owner = &still(w.fighter("kicker", {0, 0}));
    victim = &still(w.fighter("ally", {20, 0}));
    hb::SceneObject& root = owner->object();
    giant = root.getComponent<KickGeant>();
    lunge = root.getComponent<multipleKick>();
    thrust = root.getComponent<MultiplePied>();
    pose = root.getComponent<KickPose>();
    w.step(10); // settle on the floor
    probe = &w.probe([this] {
      ++n;
      if (each) each(n);
    });
  }

  static PlayerDirection& still(PlayerDirection& f) {
    if (auto* m = f.object().getComponent<ennemyManag>()) {
      m->cancelInvoke();
      m->setEnabled(false);
    }
    return f;
  }

  // Starts c with the given aim; fn runs after it in each step with the step number.
  void begin(hb::Component& c, hb::Vec2 aim, std::function<void(int)> fn = {}) {
    owner->direction = aim;
    n = 0;
    each = std::move(fn);
    audio().clearPlays();
    c.setEnabled(true);
  }
  // Steps until c switched itself off; the step it ended in (-1: still on after limit steps).
  int runToEnd(hb::Component& c, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      w.step(1);
      if (!c.enabled()) return n;
    }
    return -1;
  }

  // The six joints a leg strike frees, in the order hands, legs, feet.
  std::array<hb::HingeJoint*, 6> sixJoints() const {
    return {owner->mainH_1.get(),  owner->mainH_2.get(), giant->jambeH_1.get(),
            giant->jambeH_2.get(), giant->piedH_1.get(), giant->piedH_2.get()};
  }
  int limitedJoints() const {
    int k = 0;
    for (auto* j : sixJoints()) k += j && j->useLimits();
    return k;
  }
  bool legScriptsOn() const { return owner->jambe_1->enabled() && owner->jambe_2->enabled(); }

  PlayerDirection* owner = nullptr;
  PlayerDirection* victim = nullptr;
  KickGeant* giant = nullptr;
  multipleKick* lunge = nullptr;
  MultiplePied* thrust = nullptr;
  KickPose* pose = nullptr;
  hbtest::StepProbe* probe = nullptr;
  int n = 0;
  std::function<void(int)> each;
};

} // namespace kickertest
