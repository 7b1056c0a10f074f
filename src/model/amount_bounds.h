#pragma once

// How far an amount goes: the fields refuse beyond it, and every total reads
// a stored amount within it, so that no session from elsewhere (1e308) makes
// a figure overflow. The records' own totals need it, hence its place here.

namespace DocumentLines {

// The largest amount or quantity a field accepts, either sign: far above any
// real invoice, far below what could overflow a total.
constexpr double maxTypedAmount = 1e12;
// A stored amount as a total reads it: NaN is 0, anything beyond
// ±maxTypedAmount is held there.
double boundedAmount(double amount);

} // namespace DocumentLines
