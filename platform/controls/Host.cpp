#include "platform/controls/Host.h"

#include "platform/controls/HostInput.h"

namespace {

THost* NullHost() {
    // Never destroyed: windows of forms that outlive static destruction may still report to it.
    static THost* host = new TNullHost;
    return host;
}

THost* gHost = nullptr;

}  // namespace

void TNullHost::InvalidateRect(TWinControl* control, const TRect& rect) { DeliverPaint(control, rect); }

THost* Host() { return gHost != nullptr ? gHost : NullHost(); }

void SetHost(THost* host) { gHost = host; }
