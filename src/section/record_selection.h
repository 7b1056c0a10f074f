#pragma once

#include <QFlags>

// The record shown in each section's detail panel.
enum class RecordSelection {
    project = 0x1,
    client = 0x2,
    service = 0x4,
    document = 0x8,
    stockItem = 0x10,
    wishlistItem = 0x20,
    externalTool = 0x40,
};
Q_DECLARE_FLAGS(RecordSelections, RecordSelection)
Q_DECLARE_OPERATORS_FOR_FLAGS(RecordSelections)

inline constexpr RecordSelections allRecordSelections = RecordSelections::fromInt(0x7f);
