// What --state writes: the viewer's zoom, unit, scroll offsets, selection and guides, and where
// its rulers and view lie in the window with what the rulers show, as JSON, so that a script's
// outcome can be checked without reading pixels.
#pragma once

#include <QByteArray>

class ViewerWindow;

QByteArray viewerState(const ViewerWindow& window);
