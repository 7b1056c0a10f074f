#pragma once

// The large session shared by the benchmarks (see large_session.cpp).

#include "model/app_database.h"

namespace LargeSession {

// Built from a fixed seed: the first call of a run gives the same session on
// every run.
AppDatabase generate();

// An identifier a benchmark gives the records it adds: the n-th of a kind.
QUuid numberedId(int kind, int n);

// Four quote and four invoice statuses (kinds 1 and 2), one of them on each
// document in turn: the generated documents name statuses no list holds.
void addStatuses(AppDatabase &db);

} // namespace LargeSession
