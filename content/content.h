#pragma once
// Registers every scene and template builder with the engine's registry (idempotent).
#include <string>

namespace content {

void registerAll();
// Folder holding records, replays and other files: $HINGEBORN_CONTENT when set, else the
// content folder installed beside the executable (prefix/share/hingeborn/content for
// prefix/bin/hingeborn; the build tree has the same layout).
std::string dir();
// Empty when the content folder and every record the game needs can be read; else one line
// saying what is missing and how to point the game at its content.
std::string checkContent();

} // namespace content
