/*
 * Gives UI tests a fresh world with a canvas, helpers that build elements and feed pointer input,
 * and a component that logs the pointer calls it receives. Screen and Input hold state outside the
 * world, so they are reset on both sides of a test. Pointer input goes in through the queue and is
 * dispatched by running a frame, so a test sees the calls once Down or Up returns.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/engine/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIComponents.h"

namespace uitest {

/// A fresh world with the UI installed, a 1080x1920 screen and one canvas.
class UITest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        // The world comes first, because the canvas is created in it; the components are
        // registered before one is added.
        EngineTest::SetUp();
        platform::Screen::Reset();
        platform::Input::Reset();
        platform::RegisterUIComponents();
        canvasObject = platform::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<platform::Canvas>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::Input::Reset();
        platform::Screen::Reset();
    }

public:
    /// A centred-anchor element: its pivot at `pos` from the parent's centre.
    platform::GameObject* Element(platform::GameObject* parent, std::string name, platform::Vector2 pos,
                                  platform::Vector2 size, bool image = true) {
        auto* go = platform::GameObject::Create(std::move(name));
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<platform::RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        if (image) go->AddComponent<platform::Image>();
        return go;
    }
    /// Feeds a pointer event and runs the frame that dispatches it.
    void Pointer(platform::PointerEvent::Kind kind, platform::Vector2 at, int id = 0) {
        // One frame per event: a Down followed by an Up is seen in two separate frames.
        platform::Input::PushPointer({kind, id, at});
        Frames(1);
    }
    void Down(platform::Vector2 at, int id = 0) { Pointer(platform::PointerEvent::Kind::Down, at, id); }
    void Up(platform::Vector2 at, int id = 0) { Pointer(platform::PointerEvent::Kind::Up, at, id); }

    platform::GameObject* canvasObject = nullptr;
    platform::Canvas* canvas = nullptr;
};

/// Records the pointer calls it gets as "name:Down" / "name:Up" / "name:Click".
class PointerProbe : public platform::Component {
public:
    // Shared by all probes, so calls on different objects land in one list in the order they came.
    // It is not owned: the vector must outlive its use here, and null turns recording off.
    static inline std::vector<std::string>* log = nullptr;
    bool HandlesPointerEvents() const override { return true; }
    void OnPointerDown(const platform::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const platform::PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const platform::PointerEventData&) override { Note("Click"); }
    void Note(const char* what) {
        if (log) log->push_back(gameObject()->name() + ":" + what);
    }
};

}  // namespace uitest
