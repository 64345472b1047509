// The game's own names and icon, which the platform shows and looks things up by.
#pragma once

#include "platform/toolkit/Product.h"

TProduct GameProduct();
