#include "ui/DisplayCheck.h"

// A Windows program always has its desktop: there is nothing to look for.

DisplayCheck::DisplayCheck() = default;

DisplayCheck::~DisplayCheck() = default;

void DisplayCheck::ExitUnlessFound() const {}
