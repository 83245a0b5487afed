/*
 * Opens and closes an SDL window together with its renderer. A failure while opening undoes the
 * earlier steps through close(), so between calls the two pointers are either both set or both
 * null.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace hb {

Window::~Window() { close(); }

bool Window::open(const std::string& title, int width, int height) {
  if (window_) return true;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      log::error("window: no video: ", SDL_GetError());
      return false;
    }
    // Set only when this call started SDL video, so that close() leaves a subsystem started
    // elsewhere running.
    ownsVideo_ = true;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    log::error("window: cannot create a window: ", SDL_GetError());
    close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    log::error("window: cannot create a renderer: ", SDL_GetError());
    close();
    return false;
  }
  return true;
}

void Window::close() {
  // The renderer goes before the window it draws to. The cleared pointers and flag make a second
  // close(), such as the destructor's, do nothing.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

Vec2 Window::size() const {
  int w = 0, h = 0;
  // On a high-DPI display the renderer's output can have more pixels than the window size reports.
  if (renderer_)
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  else if (window_)
    SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

void Window::setTitle(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

} // namespace hb
