// Everything about controls: messages, the control classes and the host they report to.
#pragma once

#include "platform/controls/Control.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/ErrorReport.h"
#include "platform/controls/GraphicControl.h"
#include "platform/controls/Host.h"
#include "platform/controls/HostInput.h"
#include "platform/controls/Messages.h"
#include "platform/controls/WinControl.h"
