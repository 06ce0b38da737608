// The whole raster toolkit of the window programs.
#pragma once

#include "raster/disc.h"
#include "raster/line.h"
#include "raster/surface.h"
