#pragma once
// CanvasGroup lives with Canvas (they are read together); this header is its usual name.
#include "engine/ui/Canvas.h"
