#include "game/core/body/main_marker.h"

// Main is a plain marker: its fields are read by whoever finds it on a hand.
