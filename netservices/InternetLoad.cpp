#include "netservices/InternetLoad.h"

#include "app/Program.h"

void getFTP(Program&) {}

void HangUpDialUp(Program& p)
{
    p.run.CnxByOTL = false;
}
