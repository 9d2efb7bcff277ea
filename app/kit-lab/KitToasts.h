#pragma once
#include <optional>
#include <string>

#include "platform/render/DebugGui.h"

namespace kitlab {

/// The toasts on the lab's window, drawn over everything (the lab's buttons,
/// its answers, the ads): the kit's own toast at its place in the demo scene
/// while it shows, and the host app's native toast, which the host stand-in
/// only records, for NativeSeconds after the kit asked for it, with the text
/// it was given. Neither takes a press. Main thread.
class KitToasts {
public:
    /// How long a phone's short native toast stays.
    static constexpr double NativeSeconds = 2.0;

    KitToasts();
    ~KitToasts();
    KitToasts(const KitToasts&) = delete;
    KitToasts& operator=(const KitToasts&) = delete;

    /// The kit toast's text and rectangle (frame pixels from the top-left) while it shows.
    struct Shown {
        std::string text;
        platform::GuiRect rect;
    };
    static std::optional<Shown> KitToast(float frameHeight);
    /// The host's native toast while it shows: the last ShowToast the host got, at most NativeSeconds ago.
    static std::optional<Shown> NativeToast(float frameWidth, float frameHeight);

    static void Draw(platform::DebugGui& gui);

private:
    int drawer_ = 0;
};

}  // namespace kitlab
