#pragma once
// Lists the save folder inside the app's persistent data folder (created when missing). The
// folder's name is fixed by the game, never taken from outside.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

class PlayerSaveManag : public hb::Component {
public:
  static constexpr std::string_view SaveFolderName = "saves";

  std::vector<std::string> saveFiles; // full paths, in plain string order

  void start() override { GetLoadFiles(); }
  void GetLoadFiles();
};
