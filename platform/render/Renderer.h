#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

struct SDL_Renderer;

namespace platform {

class TextRenderer;

/// Draws one frame of the running scenes onto the current target of an SDL
/// renderer, sized like Screen: the main camera's orthographic view of every
/// collider as a flat shape (farthest first), then the UI canvases on top in
/// their hit-test order (images as coloured rects, texts, canvas-group alpha).
/// Main thread only; borrows the renderer and the text renderer.
class Renderer {
public:
    Renderer(SDL_Renderer* renderer, TextRenderer* text) : renderer_(renderer), text_(text) {}

    /// Behind everything, and the whole frame when there is no main camera.
    Color background{0.19f, 0.30f, 0.47f, 1};
    /// Shapes of objects without a ShapeRenderer.
    Color defaultShapeColor{0.78f, 0.78f, 0.78f, 1};

    void DrawFrame();

    /// Fills a convex polygon given in screen pixels (origin bottom-left).
    void FillConvex(const std::vector<Vector2>& screenPoints, Color color);

private:
    void DrawWorld();
    void DrawUI();

    SDL_Renderer* renderer_;
    TextRenderer* text_;
};

}  // namespace platform
