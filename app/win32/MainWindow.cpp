// The Win32 window mode.
#define TARVELIN_LOG_SOURCE "main.cpp"
#include <stdexcept>

#include "app/Entry.h"

int RunWindowMode() { throw std::runtime_error("This program was built without its window."); }
