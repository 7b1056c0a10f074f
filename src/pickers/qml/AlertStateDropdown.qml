import QtQuick
import VelbraZevi

// One state at most: `items` are {key, label, color}; `selection` the key ("" for none).
FilterDropdown {
    objectName: "alertStateDropdown"
    kind: "alertState"
    title: "État"
}
