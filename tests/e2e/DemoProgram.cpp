/*
 * Delegates default construction to the path constructor with ZELK_DEMO_PROGRAM.
 */
#include "tests/e2e/DemoRun.h"

TDemoRunner::TDemoRunner() : TDemoRunner(ZELK_DEMO_PROGRAM) {}
