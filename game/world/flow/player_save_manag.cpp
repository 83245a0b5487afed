/*
 * Makes sure the save folder exists, then lists its files; if the folder cannot be made, the old
 * list is emptied rather than kept.
 */
#include "game/world/flow/player_save_manag.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"

void PlayerSaveManag::GetLoadFiles() {
  auto& platform = engine().service<hb::Platform>();
  if (!platform.makeFolder(SaveFolderName)) {
    hb::log::warn("PlayerSaveManag: cannot create the save folder '", SaveFolderName, "'");
    saveFiles.clear();
    return;
  }
  saveFiles = platform.listFiles(SaveFolderName);
}
