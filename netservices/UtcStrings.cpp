#include "netservices/UtcStrings.h"

#include "core/Program.h"

void MakeUTCStrings(Program& p)
{
    if (!p.run.fullystarted)
        return;
}
