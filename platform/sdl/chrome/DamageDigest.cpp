/*
 * Digests a frame's look so that an unchanged frame can be skipped and a partly changed one
 * redrawn only where it changed. Take hashes every ImGui draw list, keeping each list's hash and
 * drawn bounds, and separately hashes the rest: the size, the surface uploads, the fills and the
 * surface shows. ChangedArea compares that look with the one Shown saved, so Shown must follow
 * each drawn frame.
 */
#include "platform/sdl/chrome/DamageDigest.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/sdl/chrome/SurfaceTextures.h"

namespace {

// Running 64-bit hash: the state starts at a fixed seed, and each Mix folds more bytes into it, so
// the result depends on the bytes and their order across calls.
class Digest {
public:
    void Mix(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        std::size_t i = 0;
        // Whole 8-byte words are xored in, multiplied and their high bits folded down; a size of
        // 13 takes one word here and 5 bytes in the tail loop below.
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
        // The version is mixed with the texture name so that a picture redrawn under the same name
        // changes the hash; the offsets, count and callback pointers separate commands that draw
        // other elements or run another callback.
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

void DamageDigest::Take(const ImDrawData& data, const ChromeFrame& frame,
                        const SurfaceTextures& textures, int width, int height,
                        bool surfaceUploads) {
    // Whole combines the lists' digest with Rest by xor, so Unchanged compares both at once.
    look_.Rest = RestLook(frame, textures, width, height, surfaceUploads);
    look_.Whole = TakeLists(data, textures) ^ look_.Rest;
}

std::uint64_t DamageDigest::TakeLists(const ImDrawData& data, const SurfaceTextures& textures) {
    // A picture's texture keeps its name when its pixels change: its version joins each command
    // that draws it.
    std::array<std::pair<unsigned, unsigned>, 64> versions{};
    // The lambda reads each pair as a texture name and its version; versionCount is how many of
    // the 64 slots were filled.
    const std::size_t versionCount = textures.ListVersions(versions.data(), versions.size());
    auto versionOf = [&](ImTextureID id) -> std::uint64_t {
        const auto name = unsigned(reinterpret_cast<std::uintptr_t>(id));
        for (std::size_t i = 0; i < versionCount; ++i)
            if (versions[i].first == name) return versions[i].second;
        // Past the table's end every picture may have changed.
        return versionCount == versions.size() ? textures.PictureUploads() : 0;
    };
    Digest frame;
    // count aliases look_.ListCount. Past kMaxLists it becomes kMaxLists + 1, which ChangedArea
    // reads as unable to tell, while the frame hash still mixes in every list.
    std::size_t& count = look_.ListCount;
    count = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const std::uint64_t hash = ListHash(list, versionOf);
        frame.Mix(&hash, sizeof hash);
        if (count >= look_.Lists.size()) {
            count = look_.Lists.size() + 1; // too many to follow
            continue;
        }
        // Where its commands draw: each one's triangles within its clip.
        ChromeFrame::Rect bounds{1e30f, 1e30f, -1e30f, -1e30f};
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            ChromeFrame::Rect tri{1e30f, 1e30f, -1e30f, -1e30f};
            const ImDrawIdx* index = list.IdxBuffer.Data + cmd.IdxOffset;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                const ImVec2 p = list.VtxBuffer.Data[cmd.VtxOffset + index[i]].pos;
                tri.X0 = std::min(tri.X0, p.x), tri.Y0 = std::min(tri.Y0, p.y);
                tri.X1 = std::max(tri.X1, p.x), tri.Y1 = std::max(tri.Y1, p.y);
            }
            if (cmd.UserCallback) // a fill or a surface: anywhere within its clip
                tri = ChromeFrame::Rect{cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z,
                                        cmd.ClipRect.w};
            // Clipped to ClipRect as (x0, y0, x1, y1): a triangle box from 0 to 100 under a clip
            // from 50 to 200 gives 50 to 100 across.
            tri = ChromeFrame::Rect{
                std::max(tri.X0, cmd.ClipRect.x), std::max(tri.Y0, cmd.ClipRect.y),
                std::min(tri.X1, cmd.ClipRect.z), std::min(tri.Y1, cmd.ClipRect.w)};
            if (tri.X1 <= tri.X0 || tri.Y1 <= tri.Y0) continue;
            bounds.X0 = std::min(bounds.X0, tri.X0), bounds.Y0 = std::min(bounds.Y0, tri.Y0);
            bounds.X1 = std::max(bounds.X1, tri.X1), bounds.Y1 = std::max(bounds.Y1, tri.Y1);
        }
        look_.Lists[count++] = ListLook{hash, bounds};
    }
    return frame.Value();
}

// The fills and the surfaces are not in the draw lists' vertices: their places and colours join
// the frame's look here, and the surfaces' pixels through the count of their uploads.
std::uint64_t DamageDigest::RestLook(const ChromeFrame& frame, const SurfaceTextures& textures,
                                     int width, int height, bool surfaceUploads) {
    Digest d;
    // With surfaceUploads false this word is 0 on every frame, so only the size changes it.
    const std::uint64_t head[3] = {std::uint64_t(width), std::uint64_t(height),
                                   surfaceUploads ? textures.SurfaceUploads() : 0};
    d.Mix(head, sizeof head);
    // Only the first FillCount fills and ShowCount shows are read, and their raw bytes are mixed.
    for (std::size_t i = 0; i < frame.FillCount; ++i) {
        d.Mix(&frame.Fills[i].Area, sizeof frame.Fills[i].Area);
        d.Mix(&frame.Fills[i].Rgb, sizeof frame.Fills[i].Rgb);
    }
    for (std::size_t i = 0; i < frame.ShowCount; ++i) {
        d.Mix(&frame.Shows[i].Dest, sizeof frame.Shows[i].Dest);
        d.Mix(&frame.Shows[i].Clip, sizeof frame.Shows[i].Clip);
        d.Mix(&frame.Shows[i].Texture, sizeof frame.Shows[i].Texture);
    }
    return d.Value();
}

bool DamageDigest::ChangedArea(ChromeFrame::Rect& area) const {
    const auto& lists = look_.Lists;
    const auto& shownLists = shown_.Lists;
    const std::size_t count = look_.ListCount, shownCount = shown_.ListCount;
    // When either frame had too many lists, there are no usable bounds, so the area is unknown.
    if (count > lists.size() || shownCount > shownLists.size()) return false;
    // The same lists in another order: windows changed places in front of one another.
    if (count == shownCount) {
        // reordered stays true only if every taken hash appears among the shown ones, and it is
        // checked only when the lists differ by position. Shown A, B and taken B, A gives same
        // false and reordered true.
        bool same = true, reordered = true;
        for (std::size_t i = 0; i < count; ++i)
            same &= lists[i].Hash == shownLists[i].Hash;
        for (std::size_t i = 0; i < count && !same; ++i)
            reordered &= std::any_of(shownLists.begin(), shownLists.begin() + long(count),
                                     [&](const ListLook& s) { return s.Hash == lists[i].Hash; });
        if (!same && reordered) return false;
    }
    ChromeFrame::Rect u{1e30f, 1e30f, -1e30f, -1e30f};
    auto add = [&u](const ChromeFrame::Rect& r) {
        if (r.X1 < r.X0) return; // a list without vertices
        u.X0 = std::min(u.X0, r.X0), u.Y0 = std::min(u.Y0, r.Y0);
        u.X1 = std::max(u.X1, r.X1), u.Y1 = std::max(u.Y1, r.Y1);
    };
    auto in = [](const std::array<ListLook, kMaxLists>& looks, std::size_t n, std::uint64_t hash) {
        return std::any_of(looks.begin(), looks.begin() + long(n),
                           [hash](const ListLook& l) { return l.Hash == hash; });
    };
    // Lists are matched by hash, not by position. A taken list with no equal shown one adds where
    // it draws now, and a shown one with no equal taken one adds where it drew. A dialog whose
    // list went from H1 to H2 adds both its old and its new bounds.
    for (std::size_t i = 0; i < count; ++i)
        if (!in(shownLists, shownCount, lists[i].Hash)) add(lists[i].Bounds);
    for (std::size_t i = 0; i < shownCount; ++i)
        if (!in(lists, count, shownLists[i].Hash)) add(shownLists[i].Bounds);
    if (u.X1 < u.X0) return false; // nothing to place: draw it all
    area = u;
    return true;
}
