// Everything about controls: messages, the control classes and the host they report to.
#pragma once

#include "platform/Control.h"
#include "platform/ControlTypes.h"
#include "platform/CustomControl.h"
#include "platform/GraphicControl.h"
#include "platform/Host.h"
#include "platform/HostInput.h"
#include "platform/Messages.h"
#include "platform/WinControl.h"
