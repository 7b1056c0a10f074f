import QtQuick
import VelbraZevi

// Several states: `items` are {id, label, color}; `selection` the chosen identifiers.
FilterDropdown {
    objectName: "multiStateDropdown"
    kind: "multiState"
    title: "Statuts"
}
