#pragma once
// Text in the world: a label centred (by anchor) on its object, characterSize world units tall.
#include <string>

#include "engine/render/renderer.h"

namespace hb {

class TextLabel : public RendererComponent {
public:
  std::string text;
  float characterSize = 0.5f; // line height in world units at scale 1
  Color color = Color::white();
  Vec2 anchor{0.5f, 0.5f}; // point of the text box placed at the object

  void draw(Renderer& r) override;
};

} // namespace hb
