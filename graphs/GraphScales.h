#pragma once
// The scale table of the graphs: default scales by display units, the
// display ranges and their preparation before every redraw.
#include "graphs/GraphState.h"

#include <optional>

struct UnitState;

namespace graphs {

// Sets the per-quantity defaults from the unit flags (the last flag of a
// quantity that reads "True" wins; a quantity with none keeps its previous
// defaults), copies them into rows 0..9 and restarts the display ranges.
void SetGraphScales(GraphState& g, const UnitState& units);

// Restarts every display range inverted (lower end = scale maximum, upper
// end = scale minimum; 0 for the lower ends of average wind, rain and gust),
// empties every series (counts 0, values left in place) and puts series 0..3
// back into panels 0..3.
void ResetGraphRanges(GraphState& g);

// The range preparation that opens every redraw: series drawn together share
// one range, the ends are widened outward to their scale's grid and a flat
// range grows by one step. Writes rows 10..19.
void PrepareGraphRanges(GraphState& g);

// The first grid value (min, min + step, ... up to max, each rounded to 4
// decimals) at or above value; nullopt when none qualifies. A step that is
// not positive, or a bound that is not finite, gives nullopt at once, and the
// walk is capped, so it always ends.
std::optional<float> gridAtOrAbove(float min, float max, float step, float value);
// The first grid value walking down from max that is at or below value.
std::optional<float> gridAtOrBelow(float min, float max, float step, float value);

}  // namespace graphs
