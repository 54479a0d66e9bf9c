#pragma once
// The 24-hour graph buffers and their bookkeeping.

struct GraphState {
    int MissedGraph = 0;
    bool havegrafdata = false;
    bool grafsjustloaded = false;
    int sample = 1440;
    int wsample = 720;
    int grmax = 9;
    int GraphSlots[11] = {};
};
