#include "platform/Controls.h"
#include <QWidget>
