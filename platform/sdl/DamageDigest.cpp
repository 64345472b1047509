// Telling what a frame changes: a digest of each window's draw list and where it draws. An
// unchanged frame is not drawn; while the back buffer keeps the frame on the screen, a frame in
// which only a dialog's animation moved is drawn only over that dialog.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/sdl/Chrome.h"

Chrome::PixelBox Chrome::frame_limit_{0, 0, 0, 0};

namespace {

class Digest {
public:
    void Mix(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            h_ = (h_ ^ word) * 0x100000001b3ull;
            h_ ^= h_ >> 29;
        }
        for (; i < size; ++i)
            h_ = (h_ ^ p[i]) * 0x100000001b3ull;
    }
    std::uint64_t Value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Everything the list puts on the screen: vertices, indices, commands with their textures (and
// what each texture holds), clips and callbacks.
template <typename VersionOf> std::uint64_t ListHash(const ImDrawList& list, VersionOf versionOf) {
    Digest d;
    d.Mix(list.VtxBuffer.Data, std::size_t(list.VtxBuffer.Size) * sizeof(ImDrawVert));
    d.Mix(list.IdxBuffer.Data, std::size_t(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        d.Mix(&cmd.ClipRect, sizeof cmd.ClipRect);
        const std::uint64_t words[7] = {std::uint64_t(std::uintptr_t(cmd.TextureId)),
                                        versionOf(cmd.TextureId),
                                        cmd.VtxOffset,
                                        cmd.IdxOffset,
                                        cmd.ElemCount,
                                        std::uint64_t(std::uintptr_t(cmd.UserCallback)),
                                        std::uint64_t(std::uintptr_t(cmd.UserCallbackData))};
        d.Mix(words, sizeof words);
    }
    return d.Value();
}

} // namespace

std::uint64_t Chrome::TakeLooks(const ImDrawData& data) {
    // A picture's texture keeps its name when its pixels change: its version joins each command
    // that draws it.
    std::array<std::pair<unsigned, unsigned>, 64> versions{};
    std::size_t versionCount = 0;
    for (const auto& [owner, texture] : textures_)
        if (versionCount < versions.size())
            versions[versionCount++] = {texture.Id, texture.Version};
    auto versionOf = [&](ImTextureID id) -> std::uint64_t {
        const auto name = unsigned(reinterpret_cast<std::uintptr_t>(id));
        for (std::size_t i = 0; i < versionCount; ++i)
            if (versions[i].first == name) return versions[i].second;
        // Past the table's end every picture may have changed.
        return versionCount == versions.size() ? picture_uploads_ : 0;
    };
    Digest frame;
    list_count_ = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const std::uint64_t hash = ListHash(list, versionOf);
        frame.Mix(&hash, sizeof hash);
        if (list_count_ >= lists_.size()) {
            list_count_ = lists_.size() + 1; // too many to follow
            continue;
        }
        // Where its commands draw: each one's triangles within its clip.
        Rect bounds{1e30f, 1e30f, -1e30f, -1e30f};
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            Rect tri{1e30f, 1e30f, -1e30f, -1e30f};
            const ImDrawIdx* index = list.IdxBuffer.Data + cmd.IdxOffset;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                const ImVec2 p = list.VtxBuffer.Data[cmd.VtxOffset + index[i]].pos;
                tri.X0 = std::min(tri.X0, p.x), tri.Y0 = std::min(tri.Y0, p.y);
                tri.X1 = std::max(tri.X1, p.x), tri.Y1 = std::max(tri.Y1, p.y);
            }
            if (cmd.UserCallback) // a fill or a surface: anywhere within its clip
                tri = Rect{cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w};
            tri = Rect{std::max(tri.X0, cmd.ClipRect.x), std::max(tri.Y0, cmd.ClipRect.y),
                       std::min(tri.X1, cmd.ClipRect.z), std::min(tri.Y1, cmd.ClipRect.w)};
            if (tri.X1 <= tri.X0 || tri.Y1 <= tri.Y0) continue;
            bounds.X0 = std::min(bounds.X0, tri.X0), bounds.Y0 = std::min(bounds.Y0, tri.Y0);
            bounds.X1 = std::max(bounds.X1, tri.X1), bounds.Y1 = std::max(bounds.Y1, tri.Y1);
        }
        lists_[list_count_++] = ListLook{hash, bounds};
    }
    return frame.Value();
}

// The fills and the surfaces are not in the draw lists' vertices: their places and colours join
// the frame's look here, and the surfaces' pixels through the count of their uploads.
std::uint64_t Chrome::RestLook(int width, int height) const {
    Digest d;
    const std::uint64_t head[3] = {std::uint64_t(width), std::uint64_t(height), uploads_};
    d.Mix(head, sizeof head);
    for (std::size_t i = 0; i < fill_count_; ++i) {
        d.Mix(&fills_[i].Area, sizeof fills_[i].Area);
        d.Mix(&fills_[i].Rgb, sizeof fills_[i].Rgb);
    }
    for (std::size_t i = 0; i < show_count_; ++i) {
        d.Mix(&shows_[i].Dest, sizeof shows_[i].Dest);
        d.Mix(&shows_[i].Clip, sizeof shows_[i].Clip);
        d.Mix(&shows_[i].Texture, sizeof shows_[i].Texture);
    }
    return d.Value();
}

bool Chrome::ChangedArea(Rect& area) const {
    if (list_count_ > lists_.size() || shown_list_count_ > shown_lists_.size()) return false;
    // The same lists in another order: windows changed places in front of one another.
    if (list_count_ == shown_list_count_) {
        bool same = true, reordered = true;
        for (std::size_t i = 0; i < list_count_; ++i)
            same &= lists_[i].Hash == shown_lists_[i].Hash;
        for (std::size_t i = 0; i < list_count_ && !same; ++i)
            reordered &= std::any_of(shown_lists_.begin(), shown_lists_.begin() + long(list_count_),
                                     [&](const ListLook& s) { return s.Hash == lists_[i].Hash; });
        if (!same && reordered) return false;
    }
    Rect u{1e30f, 1e30f, -1e30f, -1e30f};
    auto add = [&u](const Rect& r) {
        if (r.X1 < r.X0) return; // a list without vertices
        u.X0 = std::min(u.X0, r.X0), u.Y0 = std::min(u.Y0, r.Y0);
        u.X1 = std::max(u.X1, r.X1), u.Y1 = std::max(u.Y1, r.Y1);
    };
    auto in = [](const std::array<ListLook, kMaxLists>& looks, std::size_t count,
                 std::uint64_t hash) {
        return std::any_of(looks.begin(), looks.begin() + long(count),
                           [hash](const ListLook& l) { return l.Hash == hash; });
    };
    for (std::size_t i = 0; i < list_count_; ++i)
        if (!in(shown_lists_, shown_list_count_, lists_[i].Hash)) add(lists_[i].Bounds);
    for (std::size_t i = 0; i < shown_list_count_; ++i)
        if (!in(lists_, list_count_, shown_lists_[i].Hash)) add(shown_lists_[i].Bounds);
    if (u.X1 < u.X0) return false; // nothing to place: draw it all
    area = u;
    return true;
}

// Whole pixels around the logical rectangle, and one more on each side for edges that blend into
// their neighbours.
Chrome::PixelBox Chrome::ToPixels(const Rect& r, float density, int fbWidth, int fbHeight) {
    const ImVec2 origin = ImGui::GetDrawData()->DisplayPos;
    const int x0 = int(std::floor((r.X0 - origin.x) * density)) - 1;
    const int y0 = int(std::floor((r.Y0 - origin.y) * density)) - 1;
    const int x1 = int(std::ceil((r.X1 - origin.x) * density)) + 1;
    const int y1 = int(std::ceil((r.Y1 - origin.y) * density)) + 1;
    return PixelBox{std::clamp(x0, 0, fbWidth), std::clamp(y0, 0, fbHeight),
                    std::clamp(x1, 0, fbWidth), std::clamp(y1, 0, fbHeight)};
}

bool Chrome::ClipToFrame(int& x0, int& y0, int& x1, int& y1) {
    x0 = std::max(x0, frame_limit_.X0), y0 = std::max(y0, frame_limit_.Y0);
    x1 = std::min(x1, frame_limit_.X1), y1 = std::min(y1, frame_limit_.Y1);
    return x1 > x0 && y1 > y0;
}
