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

// A session of `count` invoices and quotes as a working session holds them:
// a fifth are quotes; the invoices mixed in status (draft, sent, paid, late)
// with no payment, a partial one, or paid in full (some with a deposit),
// late fees on a third of the late ones, half of the documents linked to an
// activity, the quotes' invoices linked back to them; one client for ten
// documents, one client in eight with a photo in the session's media.
// The same session on every call.
AppDatabase invoices(int count);

} // namespace LargeSession
