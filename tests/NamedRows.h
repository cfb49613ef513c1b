// The row printer now lives with the other shared test helpers.
#pragma once

#include "tests/TestSupport.h"
