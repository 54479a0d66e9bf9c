#include "setup/AlarmLoad.h"

#include "core/Program.h"

void getalarms(Program&) {}
