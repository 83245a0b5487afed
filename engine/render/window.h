#pragma once
// The desktop window: resizable, landscape 1280 x 720 by default, with its SDL renderer.
#include <string>

#include "engine/core/math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace hb {

class Window {
public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window (initialising SDL video). False, logged, when no display is available.
  bool open(const std::string& title, int width = 1280, int height = 720);
  void close();
  bool isOpen() const { return window_ != nullptr; }
  // Drawable size in pixels.
  Vec2 size() const;
  void setTitle(const std::string& title);

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool ownsVideo_ = false;
};

} // namespace hb
