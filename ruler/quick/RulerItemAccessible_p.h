// The Qt Quick item's part in what the ruler tells screen readers.
#pragma once

class ZelkRulerItem;

// Has a new item describe itself through Qt Quick's Accessible attached properties (role, name,
// description, as the widget's), once the event loop runs, and again whenever they change.
void attachRulerItemAccessibility(ZelkRulerItem* item);
