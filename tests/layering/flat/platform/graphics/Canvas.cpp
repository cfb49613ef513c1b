#include "platform/raster/Surface.h"
#include "platform/Surface.h"
