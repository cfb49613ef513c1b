#include "platform/graphics/GraphicsObject.h"

#include "platform/graphics/GraphicsInfo.h"

// A tool may be stored before any table of its layer was asked for, so making one declares them.
TGraphicsObject::TGraphicsObject() { RegisterGraphicsClasses(); }
