#pragma once
// The view layers, drawn in this order, each with its own stack of views.
#include <string>
#include <utility>
#include <vector>

enum class UILayer { BACKGROUND = 0, FOREGROUND = 1, OVERLAY = 2, COUNT = 3 };

const std::vector<std::pair<std::string, int>>& EnumNames(UILayer);
