// The window definitions' pictures: the two image lists and the pictures of ordinary controls,
// decoded from the stored forms carried in the executable.
#pragma once

#include <string_view>

#include "platform/core/Picture.h"
#include "platform/dx/ImageList.h"

// The play area's fifteen images, in index order.
void LoadPlayAreaImages(TDXImageList& list);
// The score display's LED digits.
void LoadScoreImages(TDXImageList& list);
// A picture of an image control ("TBitmap" stored form).
void LoadPicture(TPicture& picture, std::string_view resource);
// A button glyph, toolbar image or icon (byte count and BMP file).
void LoadGlyph(TPicture& picture, std::string_view resource);
