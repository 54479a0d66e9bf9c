// Built by the layering tests only: includes one header (PROBE_HEADER) with
// the include paths of one folder's library. A header of a folder that the
// folder does not declare must not be found.
#include PROBE_HEADER

int layeringProbe()
{
    return 0;
}
