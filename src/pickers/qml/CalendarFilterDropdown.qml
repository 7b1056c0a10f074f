import QtQuick
import VelbraZevi

// Calendar categories switched off: `items` are {key, label, hex};
// `selection` the switched-off keys. `toggled` follows each `edited`, once
// the caller has stored the new list (the caller saves there).
FilterDropdown {
    objectName: "calendarFilterDropdown"
    kind: "calendar"
    title: "Catégories"
}
