#pragma once
// The day's boxes ask for their texts on every block, nearly always with what
// they asked for the block before: each box keeps its last text with
// everything it was made from, and the same shared text is handed out until
// an input changes.
#include "station/TextMemo.h"

namespace records {

template <class Value, class... Key>
using Kept = stext::MemoOf<1, Value, Key...>;

using stext::put;

}  // namespace records
