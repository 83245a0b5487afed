/*
 * Registers the game's content and finds and checks the folder its data records are read from.
 * registerAll runs the registration functions behind a one-time flag. The folder comes from an
 * environment variable or, failing that, from the program's own location. checkContent tests that
 * folder and the records the game cannot do without, and returns a message for the user, or an
 * empty string when all is well.
 */
#include "content/content.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/data_folder.h"

namespace content {

// These functions are declared by hand instead of through headers, so a name or parameter list
// that drifts from its definition still compiles here and fails only at link time. New content
// needs both a declaration in this list and a call in registerAll.
void registerWorldServices(); // world_services.cpp
void registerBodyContent();   // rig/fighter_rig.cpp
void registerOverlay();       // ui/overlay.cpp
void registerLifeContent();   // rig/rig_life.cpp
void registerCombatContent(); // player/combat_content.cpp
void registerAttackContent(); // attack/attack_content.cpp
void registerSwordContent();  // weapons/sword.cpp
void registerLooseWeapon();   // weapons/loose_weapon.cpp
void registerDamageZones(); // effects/damage_area.cpp
void registerProjectileContent(); // effects/projectile.cpp
void registerExplosionContent();  // effects/explosion.cpp
void registerPuncher();           // enemies/puncher.cpp
void registerKickerContent();     // enemies/kicker.cpp
void registerDasherContent();     // enemies/dasher.cpp
void registerFlyerContent();      // enemies/flyer.cpp
void registerHazardProjectiles(); // objects/hazard_projectile.cpp
void registerDestructibleContent(); // objects/crate.cpp
void registerSwordsmanContent();    // enemies/swordsman.cpp
void registerWhipContent();         // powers/whip.cpp
void registerWhipperContent();      // enemies/whipper.cpp
void registerBareStriker();         // enemies/bare.cpp
void registerMenuContent();         // scenes/menu.cpp
void registerPoseContent();         // player/poses.cpp
void registerAcrobat();             // enemies/acrobat.cpp
void registerGunContent();          // powers/guns.cpp
void registerEnergyBlastContent();  // powers/energy_blast.cpp
void registerBladecasterContent();  // enemies/bladecaster.cpp
void registerBareStriker();         // enemies/bare.cpp
void registerMenuContent();         // scenes/menu.cpp
void registerPoseContent();         // player/poses.cpp
void registerClawContent();         // powers/claw.cpp
void registerGauntletContent();     // powers/gauntlet.cpp
void registerFloorFlow();           // world/floor_flow.cpp
void registerFlyingKickContent();   // powers/flying_kick.cpp
void registerFloorMap();            // levelgen/floor_map.cpp
void registerLancer();              // enemies/lancer.cpp
void registerGauntletFighterContent(); // enemies/fighter_gauntlet.cpp
void registerStretcher();           // enemies/stretcher.cpp
void registerPickupContent();       // objects/pickups.cpp
void registerMagnetiser();          // enemies/magnetiser.cpp
void registerElectrician();         // enemies/electrician.cpp
void registerBrain();               // enemies/brain.cpp
void registerGunner();              // enemies/gunner.cpp
void registerToxicEnemies();        // enemies/toxic.cpp
void registerToxicBoss();           // bosses/toxic_boss.cpp
void registerChargerBoss();         // bosses/charger_boss.cpp
void registerBosswContent();        // bosses/bossw_bosses.cpp
void registerStormBoss();           // bosses/storm_boss.cpp
void registerSpiderBoss();          // bosses/spider_boss.cpp

void registerAll() {
  // The flag is set before the first registration, so a call that comes back here while
  // registration is under way returns at once instead of starting over. It is a plain bool with no
  // locking, so the first call belongs on a single thread.
  static bool done = false;
  if (done) return;
  done = true;
  registerOverlay();
  registerWorldServices();
  registerBodyContent();
  registerLifeContent();
  registerCombatContent();
  registerAttackContent();
  registerSwordContent();
  registerLooseWeapon();
  registerDamageZones();
  registerProjectileContent();
  registerExplosionContent();
  registerPuncher();
  registerKickerContent();
  registerDasherContent();
  registerFlyerContent();
  registerHazardProjectiles();
  registerDestructibleContent();
  registerSwordsmanContent();
  registerWhipContent();
  registerWhipperContent();
  registerBareStriker();
  registerMenuContent();
  registerPoseContent();
  registerAcrobat();
  registerGunContent();
  registerEnergyBlastContent();
  registerBladecasterContent();
  registerBareStriker();
  registerMenuContent();
  registerPoseContent();
  registerClawContent();
  registerGauntletContent();
  registerFloorFlow();
  registerFlyingKickContent();
  registerFloorMap();
  registerLancer();
  registerGauntletFighterContent();
  registerStretcher();
  registerPickupContent();
  registerMagnetiser();
  registerElectrician();
  registerBrain();
  registerGunner();
  registerToxicEnemies();
  registerToxicBoss();
  registerChargerBoss();
  registerBosswContent();
  registerStormBoss();
  registerSpiderBoss();
}

namespace {

// Used both to read the variable and to name it in the error messages, so the advice to the user
// cannot drift from what the code reads.
constexpr const char* kContentEnv = "HINGEBORN_CONTENT";
// Records no floor can be played without: the floors' enemy and boss lists, the fighters' base
// attacks and sword. The others have built-in defaults and only log when damaged.
constexpr std::array kRequiredRecords = {"enemy_zone.json", "boss_zone.json", "punch.json",
                                         "armeso.json"};

} // namespace

// Works out the content folder without checking that it exists. The environment variable wins, and
// one that is set but empty counts as unset. The result is empty only when the program's folder is
// unknown too.
std::string dir() {
  // The value is used as given, so a relative path is resolved against the current working
  // directory, not the program's folder.
  if (const char* e = std::getenv(kContentEnv); e && *e) return e;
  const std::filesystem::path program = hb::programFolder();
  if (program.empty()) return {};
  // The content folder sits beside the program's folder: for a program in /games/x/bin the base is
  // /games/x. This relies on programFolder() giving no trailing separator, as parent_path of
  // /games/x/bin/ would only strip the slash.
  return (program.parent_path() / HB_CONTENT_SUBDIR).string();
}

// Stops at the first problem and returns its message, so a second fault shows only after the first
// is dealt with. Callers should test for an empty string, which means success.
std::string checkContent() {
  const std::string folder = dir();
  // Begins with a space because it is appended directly to the end of each message.
  const std::string fix = std::string(" (set ") + kContentEnv + " to the game's content folder)";
  if (folder.empty()) return "cannot tell where the game is, so no content folder" + fix;
  std::error_code ec;
  // The error_code overload does not throw: a missing folder and one that cannot be examined both
  // give false, hence the message's double wording.
  if (!std::filesystem::is_directory(folder + "/records", ec))
    return "no content in " + folder + ": its records folder is missing or unreadable" + fix;
  for (const char* name : kRequiredRecords) {
    const std::string path = folder + "/records/" + name;
    std::ifstream in(path, std::ios::binary);
    // On some platforms a directory can be opened as a stream, so a successful open is not enough
    // and the path must also be a regular file.
    if (!in || !std::filesystem::is_regular_file(path, ec))
      return "cannot read the content record " + path + fix;
    // accept only tests the syntax and returns false instead of throwing. An empty file counts as
    // damaged, while valid JSON with the wrong fields passes here.
    if (!nlohmann::json::accept(in))
      return "the content record " + path + " is damaged (not valid JSON)" + fix;
  }
  return {};
}

} // namespace content
