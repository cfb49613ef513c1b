// Forms, the application object and the screen, with their globals Application and Screen.
#pragma once

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/graphics/Screen.h"
