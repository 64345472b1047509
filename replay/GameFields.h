// The replay dump: every field of the game and its windows by the names the code uses.
#pragma once

#include "replay/Fields.h"
#include "platform/headless/HeadlessPlatform.h"

void RegisterGameFields(FieldRegistry& fields, HeadlessPlatform& platform);
