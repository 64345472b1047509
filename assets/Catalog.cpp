/*
 * Builds the game's image lists from fixed tables and decodes single pictures and glyphs from
 * resources embedded in the executable. Each table entry becomes one list item, in table order:
 * its name, pattern size and transparency are set, then its picture is decoded from the resource
 * named by the list's name, a dot and the entry's name. Stored throws when a resource is empty, so
 * loading stops at the first missing picture and the items added before it stay in the list. The
 * list's Items are rehashed only after every entry has been added.
 */
#include "assets/Catalog.h"

#include <string>

#include "assets/Resources.h"
#include "platform/formats/Dib.h"

namespace {

// One image-list item's stored settings; a table's entries are added in array order.
struct CatalogEntry {
    const char* Name;
    int PatternWidth, PatternHeight; // as stored; 0 is the picture's size
    bool Transparent;
    TColor TransparentColor;
};

// Opaque backgrounds keep their stored key (the colour of their top-left pixel); it is not used.
constexpr CatalogEntry kPlayArea[] = {
    {"BackGround", 640, 480, false, 14069107}, {"Jet", 130, 74, true, clBlue},
    {"Amunicja", 16, 8, true, clBlack},        {"Rocket", 100, 31, true, clBlue},
    {"Explosion", 48, 32, true, clBlack},      {"UFO", 55, 26, true, clWhite},
    {"Baza", 95, 100, true, clBlack},          {"Helikopter", 120, 59, true, clBlue},
    {"Background2", 0, 0, false, 16055540},    {"EnemyJet", 120, 59, true, clBlue},
    {"Mirage", 80, 48, true, clWhite},         {"town", 640, 480, false, 15445100},
    {"ship", 220, 68, true, clBlue},           {"Amunicja2", 30, 38, true, clBlue},
    {"Explosion2", 71, 81, true, 16579836},
};

constexpr CatalogEntry kScore[] = {{"Leds", 13, 23, true, clBlack}};

// Resource lookup shared by every loader; an empty result is treated as a missing picture.
std::span<const std::uint8_t> Stored(std::string_view id) {
    const auto data = FindResource(id);
    // The message names the id that was asked for, such as "DXImageList2.Jet".
    if (data.empty()) throw EInvalidData("The picture " + std::string(id) + " is missing");
    return data;
}

void LoadList(TDXImageList& list, const CatalogEntry* entries, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const CatalogEntry& e = entries[i];
        TPictureCollectionItem& item = list.Items.Add();
        item.Name = e.Name;
        item.SetPatternWidth(e.PatternWidth);
        item.SetPatternHeight(e.PatternHeight);
        item.Transparent = e.Transparent;
        item.TransparentColor = e.TransparentColor;
        // A list named "DXImageList2" and the entry "Jet" read the resource "DXImageList2.Jet".
        DecodedPicture pic = ReadDibPicture(Stored(list.Name + "." + e.Name));
        item.Picture = {pic.Width, pic.Height, std::move(pic.Pixels)};
    }
    list.Items.Rehash();
}

} // namespace

void LoadPlayAreaImages(TDXImageList& list) {
    LoadList(list, kPlayArea, std::size(kPlayArea));
}

void LoadScoreImages(TDXImageList& list) {
    LoadList(list, kScore, std::size(kScore));
}

void LoadPicture(TPicture& picture, std::string_view resource) {
    DecodedPicture pic = ReadBitmapPicture(Stored(resource));
    picture.Assign(pic.Width, pic.Height, std::move(pic.Pixels));
}

void LoadGlyph(TPicture& picture, std::string_view resource) {
    DecodedPicture pic = ReadGlyph(Stored(resource));
    picture.Assign(pic.Width, pic.Height, std::move(pic.Pixels));
}
