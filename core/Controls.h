#pragma once
// The plain state of the controls that the program's logic writes and the
// windows show. The types belong to the form runtime (platform/Controls.h);
// this header keeps them where the rest of the program has always found them.
#include "platform/Controls.h"
