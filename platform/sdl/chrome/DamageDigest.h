// Telling what a frame changes: a digest of each window's draw list and where it draws. An
// unchanged frame is not drawn; while the back buffer keeps the frame on the screen, a frame in
// which only a dialog's animation moved is drawn only over that dialog.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/chrome/ChromeFrame.h"

class SurfaceTextures;
struct ImDrawData;

class DamageDigest {
public:
    // Takes the look of the frame about to be drawn: each list's, with where it draws, and the
    // rest's (its size, the uploads, the fills and the surfaces, which are not in the lists).
    // Without `surfaceUploads` a surface that went up again is not a change (another way shows
    // it).
    void Take(const ImDrawData& data, const ChromeFrame& frame, const SurfaceTextures& textures,
              int width, int height, bool surfaceUploads = true);
    // Whether the frame taken looks like the one on the screen.
    bool Unchanged() const { return look_.Whole == shown_.Whole; }
    // Whether more than the lists changed: then the frame is drawn whole.
    bool RestChanged() const { return look_.Rest != shown_.Rest; }
    // The union of where the lists that changed were and are now; false when it cannot tell.
    bool ChangedArea(ChromeFrame::Rect& area) const;
    // The frame taken is the one on the screen now.
    void Shown() { shown_ = look_; }

private:
    // What one draw list looks like and where it draws. More lists than places: the frame is
    // drawn whole.
    struct ListLook {
        std::uint64_t Hash;
        ChromeFrame::Rect Bounds; // where its commands draw, logical pixels
    };
    static constexpr std::size_t kMaxLists = 32;
    struct Look {
        std::uint64_t Whole = 0, Rest = 0;
        std::array<ListLook, kMaxLists> Lists{};
        std::size_t ListCount = 0;
    };
    std::uint64_t TakeLists(const ImDrawData& data, const SurfaceTextures& textures);
    static std::uint64_t RestLook(const ChromeFrame& frame, const SurfaceTextures& textures,
                                  int width, int height, bool surfaceUploads);

    Look look_;  // the frame taken
    Look shown_; // the frame on the screen
};
