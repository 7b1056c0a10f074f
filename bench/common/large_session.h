#pragma once

// The large session shared by the benchmarks (see large_session.cpp).

#include "model/app_database.h"

namespace LargeSession {

// Built from a fixed seed: the first call of a run gives the same session on
// every run.
AppDatabase generate();

} // namespace LargeSession
