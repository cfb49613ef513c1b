// Forms, the application object and the screen, with their globals Application and Screen.
#pragma once

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Screen.h"
