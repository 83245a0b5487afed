#pragma once
// The two sides of the current floor: the torso objects of the player's side (`ally`) and of the
// enemy side (`ennemy`). Characters add themselves when they start, move on a change of side and
// leave at death; controllers pick targets from the opposite list and the exit door counts the
// enemies. Entries whose object has been destroyed are skipped everywhere and dropped when a
// list is changed or counted.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class GameManage : public hb::Component {
public:
  using List = std::vector<hb::Ref<hb::SceneObject>>;
  List ally;
  List ennemy;

  List& side(bool isAlly) { return isAlly ? ally : ennemy; }
  const List& side(bool isAlly) const { return isAlly ? ally : ennemy; }

  // Adds the torso to one side, once (a torso already on that side stays where it is; on the
  // other side it is moved).
  void add(hb::SceneObject& torso, bool isAlly);
  // Removes the torso from whichever side holds it. False if neither did.
  bool remove(const hb::SceneObject& torso);
  // The torso changes side: removed from both, appended to the new one.
  void moveTo(hb::SceneObject& torso, bool isAlly) { add(torso, isAlly); }
  bool contains(const hb::SceneObject& torso, bool isAlly) const;

  // Live entries only.
  int count(bool isAlly);
  int allyCount() { return count(true); }
  int ennemyCount() { return count(false); }

  // Calls f(SceneObject&) for every live entry of one side, in list order.
  template <class F> void forEach(bool isAlly, F&& f) const {
    for (const auto& r : side(isAlly))
      if (hb::SceneObject* o = r.get()) f(*o);
  }
  // The live entry of one side nearest to `from` by squared 2D distance (the first one on a
  // tie); null when the side is empty.
  hb::SceneObject* nearest(bool isAlly, hb::Vec2 from) const;

  // Drops the entries whose object is gone.
  void prune();
};
