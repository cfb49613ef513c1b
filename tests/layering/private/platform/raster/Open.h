#pragma once
#include "platform/raster/Hidden_p.h"
