#pragma once
// Environment every test program of the suite starts with.

// Offscreen platform when unset, test-mode standard paths, and a private settings file, so a
// test never shows a window, never blocks and never touches the user's settings.
void prepareTestEnvironment();
