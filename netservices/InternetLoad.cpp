#include "netservices/InternetLoad.h"

#include "core/Program.h"

void getFTP(Program&) {}

void HangUpDialUp(Program& p)
{
    p.run.CnxByOTL = false;
}
