#pragma once
// The limit of a test's wait for an event: one only a hung program or a lost
// event reaches, however loaded the machine (two busy cores), so a slow run
// never fails a good change. Passing tests end their waits on the event.
constexpr int HungMs = 90000;
