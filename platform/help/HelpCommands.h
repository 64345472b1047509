// The help calls a program makes: a topic by its context number, or the contents.
#pragma once

constexpr int HELP_CONTEXT = 1;
constexpr int HELP_FINDER = 11;
