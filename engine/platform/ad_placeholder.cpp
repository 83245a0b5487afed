#include "engine/platform/ad_placeholder.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/widgets.h"

namespace hb {

namespace {

// Above every canvas of the game, so the placeholder takes every pointer while it is up.
constexpr int kSortOrder = 30000;
// Laid out for a 1280 x 720 screen, scaled with the screen's height.
constexpr Vec2 kReference{1280, 720};
constexpr float kMatchHeight = 1;

class CanvasAdPlaceholder : public AdPlaceholder {
public:
  // Both arguments are kept as references, so the engine and the provider must outlive this
  // object.
  CanvasAdPlaceholder(Engine& e, LocalAdProvider& p) : engine_(e), provider_(p) {}
  ~CanvasAdPlaceholder() override {
    // The button callbacks in the tree hold a raw this pointer, so the tree is destroyed along
    // with the view.
    if (SceneObject* r = root_.get()) engine_.destroy(r);
  }

  void open(AdFormat format, double seconds) override {
    if (!root_) build();
    title_->text = format == AdFormat::Rewarded ? "Rewarded advertisement" : "Advertisement";
    // Both texts are written before the panel is switched on, so it never appears with those of
    // the previous ad.
    setRemaining(seconds);
    root_->setActive(true);
  }

  void setRemaining(double seconds) override {
    // Rounds up: 2.1 seconds left reads "3 s", and "0 s" appears once nothing is left. Before the
    // first build there is no text, and the call does nothing.
    if (countdown_)
      countdown_->text = "Closes in " + std::to_string(int(std::ceil(seconds))) + " s";
  }

  void close() override {
    if (SceneObject* r = root_.get()) r->setActive(false);
  }

private:
  // Adds the CanvasRect that build() then fetches and dereferences without a null check.
  SceneObject& child(SceneObject& parent, std::string name) {
    SceneObject& o = engine_.createObject(std::move(name), &parent);
    o.addComponent<CanvasRect>();
    return o;
  }

  void build() {
    SceneObject& root = engine_.createObject("AdPlaceholder");
    engine_.dontDestroyOnLoad(root);
    root.addComponent<CanvasRect>().stretch();
    auto& canvas = root.addComponent<Canvas>();
    canvas.sortOrder = kSortOrder;
    canvas.setReferenceResolution(kReference, kMatchHeight);

    // The whole screen: tapping it is a click on the ad.
    SceneObject& panel = child(root, "Panel");
    panel.getComponent<CanvasRect>()->stretch();
    panel.addComponent<ui::Image>().color = Color{0.08f, 0.08f, 0.12f, 0.96f};
    auto& body = panel.addComponent<ui::Button>();
    body.onClick.push_back(Action(body, [this] { provider_.clickShowing(); }));

    SceneObject& title = child(panel, "Title");
    title.getComponent<CanvasRect>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {600, 80});
    title_ = &title.addComponent<ui::Text>();
    title_->color = Color::white();
    title_->fontSize = 48;

    SceneObject& count = child(panel, "Countdown");
    count.getComponent<CanvasRect>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {600, 50});
    countdown_ = &count.addComponent<ui::Text>();
    countdown_->color = Color{0.8f, 0.8f, 0.8f, 1};
    countdown_->fontSize = 28;

    SceneObject& close = child(panel, "Close");
    close.getComponent<CanvasRect>()->place({1, 1}, {1, 1}, {-20, -20}, {90, 90});
    close.addComponent<ui::Image>().color = Color{0.9f, 0.9f, 0.9f, 1};
    auto& closeButton = close.addComponent<ui::Button>();
    closeButton.onClick.push_back(Action(closeButton, [this] { provider_.closeShowing(); }));
    SceneObject& cross = child(close, "Label");
    cross.getComponent<CanvasRect>()->stretch();
    auto& label = cross.addComponent<ui::Text>();
    label.text = std::string("X"); // not from a literal: GCC 12 warns falsely (-Wrestrict)
    label.fontSize = 48;
    label.color = Color::black();

    // Set last: open() takes a filled root_ as the sign that title_ and countdown_ exist too.
    root_ = &root;
  }

  Engine& engine_;
  LocalAdProvider& provider_;
  Ref<SceneObject> root_;
  Ref<ui::Text> title_;
  Ref<ui::Text> countdown_;
};

} // namespace

// The caller owns the view. No scene object is made until its first open().
std::unique_ptr<AdPlaceholder> makeCanvasAdPlaceholder(Engine& engine, LocalAdProvider& provider) {
  return std::make_unique<CanvasAdPlaceholder>(engine, provider);
}

} // namespace hb
