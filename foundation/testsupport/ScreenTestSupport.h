#pragma once
// What the screen tests answer in place of the user: message boxes through the test kit's prompt
// script and the file and folder dialogs through its dialog script.
#include "DialogScript.h"
#include "PromptScript.h"
