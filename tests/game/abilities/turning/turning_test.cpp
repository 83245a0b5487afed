// Real floors of every section, bosses among them, with the player carried in among the
// enemies so that they fight: in no step is a limb asked to turn more than half a turn from
// where it stands (every ability turns limbs to the nearest equivalent angle; the leg scripts'
// own swings are left out).
#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/rigid_body.h"
#include "game/core/body/jambe.h"
#include "game/core/body/player_direction.h"
#include "game/core/life/unit_life.h"
#include "tests/support/generator_fixture.h"
#include "tests/support/fighter_fixture.h"

using namespace floortest;

namespace {

class Turning : public FloorTest {
protected:
  // The widest turn asked of any limb of any fighter in this step, with the limb's name.
  void measure() {
    for (PlayerDirection* pd : e().findAll<PlayerDirection>()) {
      // A thigh whose leg script runs is swung by that script (a turn relative to where it
      // stands, not an ability's target): only the thighs an ability holds count.
      const bool legs1 = pd->jambe_1 && pd->jambe_1->enabled();
      const bool legs2 = pd->jambe_2 && pd->jambe_2->enabled();
      for (const hb::RigidBody* b :
           {pd->tete.get(), pd->rb.get(), pd->rb2.get(), pd->bras_1.get(), pd->bras_2.get(),
            pd->main_1.get(), pd->main_2.get(), legs1 ? nullptr : pd->jambe_1R.get(),
            legs2 ? nullptr : pd->jambe_2R.get(), pd->Pied1.get(), pd->Pied2.get()}) {
        if (!b || !b->hasPendingRotation()) continue;
        const float asked = std::abs(b->pendingRotation() - b->rotation());
        if (asked > widest) {
          widest = asked;
          where = b->object().root().name() + "/" + b->object().name() + " at step " +
                  std::to_string(steps());
        }
      }
    }
  }
  // One step with a probe made just before it, so that it runs after every step script.
  void probedStep() {
    if (probe) e().destroy(probe);
    probe = &probeObject->addComponent<hbtest::StepProbe>();
    probe->fn = [this] { measure(); };
    step(1);
  }
  // The player, unhurtable, carried next to the first living enemy.
  void joinTheFight() {
    hb::SceneObject* p = player();
    if (!p) return;
    if (auto* life = p->getComponentInChildren<UnitLife>()) life->MaxHp = 1e6f;
    for (UnitLife* l : enemies())
      if (l->MaxHp > 0 && l->centre) {
        movePlayerTo(l->centre->position() + hb::Vec2{2, 0});
        return;
      }
  }

  hb::SceneObject* probeObject = nullptr;
  hbtest::StepProbe* probe = nullptr;
  float widest = 0;
  std::string where;
};

TEST_F(Turning, NoLimbIsAskedToTurnMoreThanHalfATurnInOneStep) {
  constexpr int kSteps = 700;
  constexpr int kRejoinEvery = 100;
  for (int floor : {4, 9, 14, 19, 24, 39, 44, 49, 64, 69, 74}) {
    SCOPED_TRACE(floor);
    playFloor(floor);
    probeObject = &e().createObject("turn probe");
    probe = nullptr;
    widest = 0;
    where.clear();
    for (int i = 0; i < kSteps; ++i) {
      if (i % kRejoinEvery == 0) joinTheFight();
      probedStep();
    }
    EXPECT_LE(widest, 180.01f) << where;
  }
}

} // namespace
