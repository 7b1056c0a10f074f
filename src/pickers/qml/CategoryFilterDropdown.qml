import QtQuick
import VelbraZevi

// Named records without colour (stock categories, sub-categories): `items`
// are {id, name}; the sentinel stands for the records without one.
FilterDropdown {
    objectName: "categoryFilterDropdown"
    kind: "category"
    sentinelID: "00000000-0000-0000-0000-000000000002"
    noItemLabel: "Sans catégorie"
    buttonIcon: "square.grid.2x2"
    buttonIconActive: "square.grid.2x2.fill"
}
