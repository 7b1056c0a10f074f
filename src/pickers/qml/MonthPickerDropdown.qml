import QtQuick
import VelbraZevi

// One month of `items` (1 … 12 in the caller's order); `selection` 0 for every month.
FilterDropdown {
    objectName: "monthPickerDropdown"
    kind: "month"
}
