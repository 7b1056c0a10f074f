#pragma once

// The store's own costs on the large session: loading at creation, opening a
// file, an immediate save, and how long a background save holds the calling
// thread; beside Qt's raw JSON parse and serialisation of the store's file.

struct AppDatabase;

void runStoreMeasurements(const AppDatabase &session, int repetitions);
