#pragma once

// The store's own costs on the large session: loading at creation, opening a
// file, an immediate save, and how long a background save holds the calling
// thread; beside Qt's raw JSON parse and serialisation of the store's file.

#include <QString>

struct AppDatabase;

void runStoreMeasurements(const AppDatabase &session, int repetitions);

enum class StoreMemoryVerdict { met, missed, notMeasured };

// The resident memory the store holds once it has opened the session, read
// in a process of its own (this one holds the generated session), under
// VELBRA_BENCH_WRAP's program when one is named: met when within 2.5 times
// the file. `self` is this program, started again with --store-memory.
StoreMemoryVerdict runStoreMemory(const AppDatabase &session, const QString &self);
// The child's side: opens the default session file and prints what it holds.
int storeMemoryChild();

