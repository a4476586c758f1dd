#pragma once
// The history lists: strings kept by list id for the whole run of the program, so
// that every input line with the same history id offers what was typed before.
// The lists share one store of HistorySize bytes (a string takes its length and 3);
// when it is full the oldest strings of all lists go first.
#include <cstdint>
#include <string>
#include <string_view>

extern int HistorySize;

// Adds s (cut to 255 characters) as the newest string of the list; an equal string
// already there moves to the front instead. An empty string is not kept.
void HistoryAdd(uint16_t id, std::string_view s);
// How many strings the list holds.
int HistoryCount(uint16_t id);
// The index-th string of the list, the newest being 0; empty past the end.
std::string HistoryStr(uint16_t id, int index);
// Forgets every list.
void ClearHistory();
// The program's start-up and shutdown: an empty store.
void InitHistory();
void DoneHistory();
