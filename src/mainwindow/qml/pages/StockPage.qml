import QtQuick
import VelbraZevi

// The stock list and the wishlist.
Item {
    objectName: "stockPage"
    required property ContentView contentView
}
