#include "platform/Graphics.h"
#include "platform/Forms.h"
