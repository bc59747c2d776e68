// The host, the banners and the HUD, as the run flow reaches them through one header.
#pragma once

#include "presentation/banners.h"
#include "presentation/host.h"
#include "presentation/hud.h"
