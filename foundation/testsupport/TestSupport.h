#pragma once
// Environment every test program of the suite starts with.

// Offscreen platform when unset, test-mode standard paths, and a private settings file, so a
// test never shows a window, never blocks and never touches the user's settings. A read of a
// field a recordset lacks fails the running test.
void prepareTestEnvironment();
