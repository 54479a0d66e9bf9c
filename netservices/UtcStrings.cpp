#include "netservices/UtcStrings.h"

#include "app/Program.h"

void MakeUTCStrings(Program& p)
{
    if (!p.run.fullystarted)
        return;
}
