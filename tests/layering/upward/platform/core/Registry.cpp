#include "platform/core/Classes.h"
#include "platform/controls/Control.h"
