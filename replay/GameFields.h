// The replay dump: every field of the game and its windows by the names the code uses.
#pragma once

#include "platform/headless/HeadlessPlatform.h"
#include "replay/Fields.h"

void RegisterGameFields(FieldRegistry& fields, HeadlessPlatform& platform);
