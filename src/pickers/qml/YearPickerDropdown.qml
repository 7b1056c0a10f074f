import QtQuick
import VelbraZevi

// One year of `items` (whole numbers in the caller's order); `selection` 0 for every year.
FilterDropdown {
    objectName: "yearPickerDropdown"
    kind: "year"
}
