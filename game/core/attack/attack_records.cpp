/*
 * Reads one JSON record into a default-built Punch or ArmeSO, key by key, through a RecordReader
 * that collects the faults. The value is handed out only when finish() succeeds, so a caller gets
 * a complete record or nullopt, never a half-filled one.
 */
#include "game/core/attack/attack_records.h"

#include <nlohmann/json.hpp>

std::optional<Punch> Punch::fromJson(const nlohmann::json& j, std::string_view where,
                                     const ClipLookup& clips) {
  RecordReader r(j, std::string(where));
  Punch p;
  // A trailing number is the smallest value accepted; fields read without one, such as DashForce,
  // have no lower bound here.
  r.integer("PrepTime", p.PrepTime, 0);
  r.integer("AttackTime", p.AttackTime, 0);
  r.integer("HitboxTime", p.HitboxTime, 0);
  r.number("DashForce", p.DashForce);
  r.number("ReculForce", p.ReculForce);
  r.number("knockbackCenter", p.knockbackCenter);
  r.number("knockbackTouch", p.knockbackTouch);
  r.number("SizeMax", p.SizeMax);
  r.number("Damage", p.Damage);
  r.number("StunTime", p.StunTime, 0);
  // Below 2 the recovery count never reaches its end and a hit would never finish the use.
  r.integer("RecoveryTime", p.RecoveryTime, 2);
  r.number("PowerCheck", p.PowerCheck, 0);
  r.number("CheckTime", p.CheckTime, 0);
  r.clips("sounds", p.sounds, clips);
  r.integer("otherParam", p.otherParam);
  r.colour("color", p.color);
  // Compared only while no fault is recorded, so a refused value is not judged against another.
  // Equality passes: with AttackTime 10, a HitboxTime of 10 is accepted and 11 is refused.
  if (r.ok() && p.HitboxTime > p.AttackTime)
    r.fail("HitboxTime", hb::log::concat("must be at most AttackTime ", p.AttackTime, " (got ",
                                         p.HitboxTime, ")"));
  if (!r.finish()) return std::nullopt;
  return p;
}

std::optional<ArmeSO> ArmeSO::fromJson(const nlohmann::json& j, std::string_view where) {
  RecordReader r(j, std::string(where));
  ArmeSO a;
  r.number("pushTouchBody", a.pushTouchBody);
  r.number("pushCentreBody", a.pushCentreBody);
  r.number("stunTime", a.stunTime, 0);
  r.integer("tranchant", a.tranchant);
  r.number("damage", a.damage);
  r.number("resistance", a.resistance);
  r.flag("parry", a.parry);
  r.flag("Handled", a.Handled);
  if (!r.finish()) return std::nullopt;
  return a;
}
